/*
 * Lays out and paints a list row by hand: lead, title and details from the left, figure and
 * buttons at the right. setTexts fills the text blocks, places works out the text column and the
 * height for one width and caches them, and both the size functions and paintEvent read that
 * result. Whatever changes the measured content has to reset m_places and call updateGeometry, or
 * the row keeps a stale height. The buttons are real child widgets, positioned by placeTrailing on
 * a resize.
 */
#include "ui/screens/occasion/line_row.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 8;         // between the parts of a row
constexpr int kButtonGap = 4;   // between the row's buttons
constexpr int kLineGap = 2;     // between the title and each line of details
constexpr int kVertical = 6;    // above and below a row on the list's card
constexpr int kFramedPad = 12;  // inside a row's own card
constexpr qreal kOneLine = 1e6; // a width that never wraps

// Each of these fonts is built on first use and then shared by all rows, which avoids making fonts
// before the application exists and once per row.
const QFont &leadFont() {
    static const QFont font = textFont(TextSize::Title);
    return font;
}
const QFont &titleFont() {
    static const QFont font = textFont(TextSize::Body, 600);
    return font;
}
const QFont &detailFont() {
    static const QFont font = textFont(TextSize::Small);
    return font;
}
const QFont &figureFont() {
    static const QFont font = textFont(TextSize::Body, 800);
    return font;
}

} // namespace

// The fixed vertical policy stops a layout from stretching the row, while the height-for-width
// flag makes it ask heightForWidth, so wrapped text gets its room.
LineRow::LineRow(const Occ &occ, QWidget *parent)
    : OccasionRow(occ, parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The title check lets the first call through on a new row, whose empty m_shown could equal the
// texts passed in.
void LineRow::setTexts(Texts texts) {
    if (texts == m_shown && !m_title.text().isEmpty())
        return;
    // Must be compared before m_shown is overwritten. The colour is left out on purpose: a figure
    // that only changes colour is repainted without a new layout.
    const bool sameSize = texts.lead == m_shown.lead && texts.title == m_shown.title &&
                          texts.details == m_shown.details && texts.figure == m_shown.figure;
    m_shown = std::move(texts);
    m_lead.set(m_shown.lead, leadFont());
    m_title.set(m_shown.title, titleFont());
    // Existing blocks are reused; growing leaves null slots that the loop fills, and shrinking
    // destroys the surplus.
    m_details.resize(size_t(m_shown.details.size()));
    for (qsizetype i = 0; i < m_shown.details.size(); ++i) {
        if (!m_details[size_t(i)])
            m_details[size_t(i)] = std::make_unique<TextBlock>();
        m_details[size_t(i)]->set(m_shown.details[i], detailFont());
    }
    m_figure.set(m_shown.figure, figureFont());
    setAccessibleName(m_shown.title);
    QStringList description = m_shown.details;
    if (!m_shown.figure.isEmpty())
        description << m_shown.figure;
    setAccessibleDescription(description.join(QLatin1Char('\n')));
    if (!sameSize) {
        // The default width of -1 matches no real width, so the next places call measures again.
        m_places = {};
        updateGeometry();
    }
    update();
}

// The row becomes the button's parent and so its owner. The cached places are dropped because the
// button takes width from the text.
void LineRow::addTrailing(QWidget *widget) {
    widget->setParent(this);
    m_trailing.append(widget);
    m_places = {};
    updateGeometry();
}

int LineRow::padding() const {
    return m_framed ? kFramedPad : 0;
}

// Adds a gap per button, so two buttons 32 wide take 72. isHidden is used instead of isVisible so
// that buttons also count while the row itself is not on screen yet.
int LineRow::trailingWidth() const {
    int width = 0;
    for (const QWidget *w : m_trailing)
        if (!w->isHidden())
            width += w->sizeHint().width() + kButtonGap;
    return width;
}

// Measures the row for a width, reusing the last result if the width is the same. For example, an
// unframed row 400 wide with no lead, a figure 60 wide and one button 32 wide leaves 400 - 68 - 36
// = 296 for the text; framed, the padding takes 24 more and leaves 272.
const LineRow::Places &LineRow::places(int width) const {
    if (m_places.width == width)
        return m_places;
    Places p;
    p.width = width;
    const int pad = padding();
    const qreal lead = m_shown.lead.isEmpty() ? 0 : m_lead.naturalWidth() + kGap;
    const qreal figure = m_shown.figure.isEmpty() ? 0 : m_figure.naturalWidth() + kGap;
    p.textLeft = pad + lead;
    // The floor of 40 keeps the wrapping width positive when the other parts use up a narrow row.
    p.textWidth = std::max<qreal>(40, width - 2 * pad - lead - figure - trailingWidth());
    qreal text = m_title.size(p.textWidth).height();
    for (const auto &line : m_details)
        text += kLineGap + line->size(p.textWidth).height();
    int buttons = 0;
    for (const QWidget *w : m_trailing)
        if (!w->isHidden())
            buttons = std::max(buttons, w->sizeHint().height());
    // The parts sit side by side, so the tallest one decides the height. A tallest part of 31.2
    // rounds up to 32 and gives 44 unframed or 52 framed.
    const qreal inner =
        std::max({text, qreal(buttons), m_figure.size(kOneLine).height(), m_lead.size(kOneLine).height()});
    p.height = int(std::ceil(inner)) + 2 * (m_framed ? 10 : kVertical);
    m_places = p;
    return m_places;
}

int LineRow::heightForWidth(int width) const {
    return places(width).height;
}

// Measures at the current width but never below 320: a row 200 wide gives the hint for 320, one
// 500 wide the hint for 500.
QSize LineRow::sizeHint() const {
    const int width = std::max(320, this->width());
    return {width, heightForWidth(width)};
}

// The height follows the width (heightForWidth); the least is the title on one line. A least
// height taken at a narrow width would keep a list of rows as tall as its narrowest layout.
QSize LineRow::minimumSizeHint() const {
    return {120, int(std::ceil(m_title.size(kOneLine).height())) + 2 * (m_framed ? 10 : kVertical)};
}

bool LineRow::event(QEvent *event) {
    if (takePolish(this, event))
        return true;
    return OccasionRow::event(event);
}

void LineRow::resizeEvent(QResizeEvent *event) {
    OccasionRow::resizeEvent(event);
    placeTrailing();
    // The size hint follows the width, and the column keeps the hint it was given last: tell it
    // the new one, or the column keeps room for the row as high as it was at its first width.
    if (event->oldSize().width() != width())
        updateGeometry();
}

// Walks backwards from the right edge so the buttons read in the order added. In an unframed row
// 400 wide, two buttons 32 wide land at 368 (the last) and 332 (the first).
void LineRow::placeTrailing() {
    int right = width() - padding();
    for (auto it = m_trailing.rbegin(); it != m_trailing.rend(); ++it) {
        QWidget *w = *it;
        if (w->isHidden())
            continue;
        const QSize size = w->sizeHint();
        right -= size.width();
        w->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
        right -= kButtonGap;
    }
}

void LineRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Places &p = places(width());
    if (m_framed) {
        QPainterPath card;
        // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside
        // the widget.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(card, colors::withOpacity(colors::surface, 0.85));
        painter.setPen(QPen(colors::withOpacity(colors::accent, 0.25), 1));
        painter.drawPath(card);
    }
    const qreal top = m_framed ? 10 : kVertical;
    if (!m_shown.lead.isEmpty()) {
        painter.setPen(colors::onSurface);
        const qreal y = (height() - m_lead.size(kOneLine).height()) / 2;
        m_lead.draw(painter, QPointF(padding(), y), kOneLine);
    }
    // Steps down in the same order and with the same gaps and widths as places adds up; change
    // both together or the text will not fit the height.
    qreal y = top;
    painter.setPen(colors::onSurface);
    m_title.draw(painter, QPointF(p.textLeft, y), p.textWidth);
    y += m_title.size(p.textWidth).height();
    painter.setPen(colors::muted);
    for (const auto &line : m_details) {
        y += kLineGap;
        line->draw(painter, QPointF(p.textLeft, y), p.textWidth);
        y += line->size(p.textWidth).height();
    }
    if (!m_shown.figure.isEmpty()) {
        const QSizeF size = m_figure.size(kOneLine);
        // The figure ends where the buttons' share begins, using the same trailingWidth that
        // places took off the text width.
        const qreal x = width() - padding() - trailingWidth() - size.width();
        painter.setPen(m_shown.figureColor.isValid() ? m_shown.figureColor : colors::onSurface);
        m_figure.draw(painter, QPointF(x, (height() - size.height()) / 2), kOneLine);
    }
}
