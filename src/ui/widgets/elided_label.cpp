/*
 * Cuts the text to the contents width when painting and remembers the result with the inputs it
 * came from.
 */
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget *parent)
    : MeasuredLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Ignoring the hint's width keeps a long text from widening the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize hint = MeasuredLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 2, hint.height()};
}

QString ElidedLabel::shownText() const {
    const int width = contentsRect().width();
    const int dpi = logicalDpiY();
    // The stored width starts at -1, so the first call always cuts. A change in any input cuts
    // again.
    if (width != m_shown.width || dpi != m_shown.dpi || text() != m_shown.text || font() != m_shown.font)
        m_shown = {text(), font(), dpi, width, fontMetrics().elidedText(text(), Qt::ElideRight, width)};
    return m_shown.shown;
}

void ElidedLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
