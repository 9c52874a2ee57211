/*
 * Draws one gift as a line row from a stored copy, which the constructor and update() set and
 * render() turns into texts, so a language change can draw the gift again without the caller.
 */
#include "ui/screens/occasion/gift_row.h"

#include "core/i18n/i18n.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/widgets/glyph_button.h"

GiftRow::GiftRow(const Occ &occ, const Gift &gift, QWidget *parent)
    : LineRow(occ, parent)
    , m_gift(gift) {
    setObjectName(QStringLiteral("giftRow_") + QString::number(m_gift.id));
    m_delete = closeButton(QStringLiteral("giftDelete"), this);
    addTrailing(m_delete);
    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        postWhileBusy(m_delete, occasion(), QStringLiteral("gift"),
                      {{QStringLiteral("act"), QStringLiteral("delete")},
                       {QStringLiteral("gid"), QString::number(m_gift.id)}});
    });
    // update() passes over an equal gift, so the gift given to the constructor is drawn through
    // this callback alone.
    onLanguage(this, [this] { render(); });
}

void GiftRow::update(const Occ &occ, const Gift &gift) {
    setOccasion(occ);
    if (gift == m_gift)
        return;
    m_gift = gift;
    render();
}

void GiftRow::render() {
    const Gift &g = m_gift;
    Texts texts;
    texts.lead = g.in ? QStringLiteral("⬇️") : QStringLiteral("⬆️");
    texts.title = g.name;
    if (g.relation)
        texts.title += QStringLiteral(" · ") + *g.relation;
    QStringList what;
    if (g.item)
        what << *g.item;
    if (g.atFunction)
        what << *g.atFunction;
    if (!what.isEmpty())
        texts.details << what.join(QStringLiteral(" · "));
    // Without a positive amount the figure stays unset, so a gift of goods shows no zero sum.
    if (g.amount > 0)
        texts.figure = inr(g.amount);
    setTexts(std::move(texts));
    m_delete->setLabel(t(QStringLiteral("Delete")) + QStringLiteral(": ") + g.name);
}
