#include "ui/widgets/text_block.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace {

// Lays the text out in lines of at most `width` (no limit for a negative width) and answers
// the size the lines take.
QSizeF layOut(QTextLayout &layout, qreal width) {
    QTextOption option;
    option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width < 0 ? std::numeric_limits<qreal>::max() / 4 : width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {std::ceil(widest), std::ceil(y)};
}

// Sizes by font, text and width (a negative width: on one line), kept while the program runs;
// some thousands at most before it starts afresh.
QHash<QString, QSizeF> &measured() {
    static QHash<QString, QSizeF> sizes;
    if (sizes.size() > 8192)
        sizes.clear();
    return sizes;
}

// The key of a text's font and text at one width.
QString atWidth(const QString &key, qreal width) {
    return key + QLatin1Char('|') + QString::number(width);
}

QSizeF measure(const QString &key, const QString &text, const QFont &font, qreal width) {
    QHash<QString, QSizeF> &sizes = measured();
    const QString at = atWidth(key, width);
    if (const auto it = sizes.constFind(at); it != sizes.constEnd())
        return *it;
    QTextLayout layout(text, font);
    const QSizeF size =
        text.isEmpty() ? QSizeF(0, std::ceil(QFontMetricsF(font).height())) : layOut(layout, width);
    sizes.insert(at, size);
    return size;
}

// The layout of a text at one width (negative: on one line). A layout lives as long as a block
// paints with it; the table only points at the live ones, and drops the dead ones whenever it
// has grown to twice what was live at the last sweep.
std::shared_ptr<const QTextLayout> laidOut(const QString &key, const QString &text, const QFont &font,
                                           qreal width) {
    static QHash<QString, std::weak_ptr<const QTextLayout>> layouts;
    static qsizetype sweepAt = 4096;
    const QString at = atWidth(key, width);
    if (std::shared_ptr<const QTextLayout> live = layouts.value(at).lock())
        return live;
    if (layouts.size() >= sweepAt) {
        layouts.removeIf([](const auto &entry) { return entry.value().expired(); });
        sweepAt = std::max<qsizetype>(4096, 2 * layouts.size());
    }
    auto layout = std::make_shared<QTextLayout>(text, font);
    // Keeps the shaped glyphs after the layout: painting would otherwise shape the text again,
    // and decode its emoji's pictures again, with every frame.
    layout->setCacheEnabled(true);
    layOut(*layout, width);
    layouts.insert(at, layout);
    return layout;
}

} // namespace

void TextBlock::set(const QString &text, const QFont &font) {
    if (text == m_text && font == m_font)
        return;
    m_text = text;
    m_font = font;
    m_oneLine = QSizeF(-1, -1);
    m_layout.reset();
    m_layoutWidth = -1;
}

QString TextBlock::key() const {
    return m_font.key() + QLatin1Char('|') + m_text;
}

QSizeF TextBlock::oneLine() const {
    if (m_oneLine.width() < 0)
        m_oneLine = measure(key(), m_text, m_font, -1);
    return m_oneLine;
}

QSizeF TextBlock::size(qreal width) const {
    const QSizeF line = oneLine();
    if (line.width() <= width)
        return line;
    return measure(key(), m_text, m_font, std::max<qreal>(width, 1));
}

void TextBlock::draw(QPainter &painter, const QPointF &at, qreal width) const {
    if (m_text.isEmpty())
        return;
    // Text that fits on one line is laid out without a limit, as it was measured.
    const qreal wrapAt = oneLine().width() <= width ? -1 : std::max<qreal>(width, 1);
    if (!m_layout || wrapAt != m_layoutWidth) {
        m_layout = laidOut(key(), m_text, m_font, wrapAt);
        m_layoutWidth = wrapAt;
    }
    m_layout->draw(&painter, at);
}
