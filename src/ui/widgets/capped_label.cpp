#include "ui/widgets/capped_label.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

CappedLabel::CappedLabel(int maxLines, QWidget *parent)
    : QLabel(parent)
    , m_maxLines(maxLines) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CappedLabel::setFullText(const QString &text) {
    m_full = text;
    setAccessibleName(text);
    setText(cut(width()));
    updateGeometry();
}

CappedLabel::Lines CappedLabel::lines(int width) const {
    Lines out;
    QTextLayout layout(m_full, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (out.count == m_maxLines) {
            out.more = true;
            break;
        }
        out.lastStart = line.textStart();
        ++out.count;
    }
    layout.endLayout();
    return out;
}

QString CappedLabel::cut(int width) const {
    if (width <= 0 || m_full.isEmpty())
        return m_full;
    const Lines shown = lines(width);
    if (!shown.more)
        return m_full;
    return m_full.left(shown.lastStart) +
           QFontMetrics(font()).elidedText(m_full.mid(shown.lastStart), Qt::ElideRight, width);
}

int CappedLabel::heightForWidth(int width) const {
    const int count = m_full.isEmpty() ? 1 : std::max(1, lines(width).count);
    return count * QFontMetrics(font()).lineSpacing();
}

QSize CappedLabel::sizeHint() const {
    const int w = std::max(width(), 200);
    return {w, heightForWidth(w)};
}

QSize CappedLabel::minimumSizeHint() const {
    return {40, QFontMetrics(font()).lineSpacing()};
}

void CappedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    const QString shown = cut(width());
    if (shown != text())
        setText(shown);
}
