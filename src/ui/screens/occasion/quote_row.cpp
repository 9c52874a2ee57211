/*
 * Shows one quotation with its title, subtitle and amount painted in paintEvent(), while the pill
 * and the menu button are child widgets set in place by placeEnd(). update() stores a newer
 * quotation and calls render(), which sets the texts, picks pill or menu by the status, drops the
 * measured heights and asks for a repaint. Measuring and painting both take their text width from
 * endWidth(), so the two must change together. Finalising asks through a form before it posts;
 * deleting posts straight away.
 */
#include "ui/screens/occasion/quote_row.h"

#include "core/i18n/i18n.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/pill.h"

#include <QAction>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString quotePath = QStringLiteral("quote");
constexpr int kPad = 6;
constexpr int kGap = 10;
constexpr qreal kFaded = 0.5;

} // namespace

QuoteRow::QuoteRow(const Occ &occ, const Quote &quote, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_quote(quote) {
    setObjectName(QStringLiteral("quoteRow_") + QString::number(m_quote.id));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_menuButton = makeMenuButton(QStringLiteral("quoteMenuButton"));
    m_finalise = menuEntry(QStringLiteral("quoteMenu_finalise"), QStringLiteral("finalise"));
    m_delete = menuEntry(QStringLiteral("quoteMenu_delete"), QStringLiteral("delete"));
    for (QAction *action : {m_finalise, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    connect(&appLang(), &AppLang::changed, this, [this] { render(); });
    // This is the row's own update() with two arguments, not the repaint of QWidget; it does the
    // first render.
    update(occ, quote);
}

void QuoteRow::update(const Occ &occ, const Quote &quote) {
    m_quote = quote;
    setOccasion(occ);
    render();
}

void QuoteRow::render() {
    const Quote &q = m_quote;
    m_title.set(q.vendor + (q.fromDirectory ? QStringLiteral(" · KELDRA") : QString()),
                textFont(TextSize::Body, 600));
    m_subtitle.set(q.phone.value_or(QString()) + QLatin1Char(' ') + q.covers.value_or(QString()),
                   textFont(TextSize::Caption));
    // An amount of zero or less is shown as a dash in normal weight instead of a sum in bold.
    m_amount.set(q.amount > 0 ? inr(q.amount) : QStringLiteral("—"),
                 textFont(TextSize::Body, q.amount > 0 ? 800 : 400));
    const bool chosen = q.status == QLatin1String("chosen");
    // The pill is made once and then kept: if the status later changes, it is only hidden, and its
    // text still follows the language.
    if (chosen && !m_chosen) {
        m_chosen = new Pill(QString(), colors::green, this);
        m_chosen->setObjectName(QStringLiteral("quoteChosen"));
    }
    if (m_chosen) {
        m_chosen->setText(QStringLiteral("✓ ") + t(QStringLiteral("Finalised")));
        setShown(m_chosen, chosen);
    }
    setShown(m_menuButton, !chosen);
    m_menuButton->setColor(isFaded() ? colors::withOpacity(colors::onSurface, kFaded) : QColor());
    m_finalise->setText(t(QStringLiteral("Finalise")));
    m_delete->setText(t(QStringLiteral("Delete")));
    nameMenu(m_title.text());
    setAccessibleName(m_title.text());
    QString details = m_subtitle.text().trimmed();
    details += (details.isEmpty() ? QString() : QStringLiteral(" · ")) + m_amount.text();
    if (chosen)
        details += QStringLiteral(" · ") + m_chosen->text();
    setAccessibleDescription(details);
    // No real width equals -1, and a negative hint height counts as not measured, so both heights
    // are measured again with the new texts.
    m_heightAt = {-1, 0};
    m_hintHeight = -1;
    updateGeometry();
    // A new text or status can change the end widget without changing the row's size, and then no
    // resize event would come to place it.
    placeEnd();
    update();
}

int QuoteRow::endWidth() const {
    const QWidget *end = m_quote.status == QLatin1String("chosen") ? static_cast<QWidget *>(m_chosen)
                                                                   : static_cast<QWidget *>(m_menuButton);
    // An amount 61.2 wide beside a button 30 wide gives 62 + 10 + 30 = 102.
    return int(std::ceil(m_amount.naturalWidth())) + kGap + (end ? end->sizeHint().width() : 0);
}

// Layouts ask for the same width again and again, and for the size hint between: both are kept
// until the row is drawn again.
int QuoteRow::heightForWidth(int width) const {
    if (m_heightAt.width() != width)
        m_heightAt = {width, heightAt(width)};
    return m_heightAt.height();
}

int QuoteRow::heightAt(int width) const {
    // With a width of 320 and an end of 102, the texts get 320 - 102 - 10 = 208; a very narrow row
    // still measures them at 40.
    const qreal textWidth = std::max(40, width - endWidth() - kGap);
    const qreal texts = m_title.size(textWidth).height() + m_subtitle.size(textWidth).height();
    // The menu button's height counts even while the pill stands in its place, so finalising
    // cannot make the row lower than the button needs.
    return std::max(int(std::ceil(texts)) + 2 * kPad, m_menuButton->sizeHint().height() + 2 * kPad);
}

QSize QuoteRow::sizeHint() const {
    if (m_hintHeight < 0)
        m_hintHeight = heightAt(320);
    return {320, m_hintHeight};
}

// The height follows the width (heightForWidth); the least is one line of each text.
QSize QuoteRow::minimumSizeHint() const {
    return {160, m_menuButton->sizeHint().height() + 2 * kPad};
}

bool QuoteRow::event(QEvent *event) {
    return takePolish(this, event) || OccasionRow::event(event);
}

void QuoteRow::resizeEvent(QResizeEvent *event) {
    OccasionRow::resizeEvent(event);
    placeEnd();
}

void QuoteRow::placeEnd() {
    QWidget *end = m_quote.status == QLatin1String("chosen") ? static_cast<QWidget *>(m_chosen)
                                                             : static_cast<QWidget *>(m_menuButton);
    if (!end)
        return;
    const QSize size = end->sizeHint();
    // The end widget sits flush right and centred: 30 by 24 in a row of 320 by 48 lands at x =
    // 290, y = 12.
    end->setGeometry(width() - size.width(), (height() - size.height()) / 2, size.width(), size.height());
}

void QuoteRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // This opacity reaches only what the row paints itself; the menu button is a child widget,
    // which is why render() gives it a faded colour of its own.
    p.setOpacity(isFaded() ? kFaded : 1.0);
    const int end = endWidth();
    const qreal textWidth = std::max(40, width() - end - kGap);
    p.setPen(colors::onSurface);
    const qreal titleHeight = m_title.size(textWidth).height();
    const qreal textsHeight = titleHeight + m_subtitle.size(textWidth).height();
    // The two texts are centred as one block but never start above the padding: 36 of text starts
    // at 12 in a height of 60, and at 6, not 2, in a height of 40.
    const qreal top = std::max<qreal>(kPad, (height() - textsHeight) / 2);
    m_title.draw(p, QPointF(0, top), textWidth);
    p.setPen(colors::muted);
    m_subtitle.draw(p, QPointF(0, top + titleHeight), textWidth);
    p.setPen(colors::onSurface);
    const qreal amountWidth = m_amount.naturalWidth();
    const QSizeF amountSize = m_amount.size(amountWidth + 1);
    // The amount starts where the end area begins: at x = 218 for a width of 320 and an end of
    // 102.
    m_amount.draw(p, QPointF(width() - end, (height() - amountSize.height()) / 2), amountWidth + 1);
}

void QuoteRow::onMenu(QAction *action) {
    // The posted act is spelt "finalize", while the menu entry is named "finalise"; they are
    // separate strings and need not match.
    const Fields head{{QStringLiteral("act"), QStringLiteral("finalize")},
                      {QStringLiteral("qid"), QString::number(m_quote.id)}};
    if (action == m_finalise) {
        askThenPostInOrder(this, occasion(), t(QStringLiteral("Finalise and book")), finaliseFields(), {},
                           quotePath, head);
    } else if (action == m_delete) {
        occasion().post(this, quotePath,
                        {{QStringLiteral("act"), QStringLiteral("delete")},
                         {QStringLiteral("qid"), QString::number(m_quote.id)}});
    }
}
