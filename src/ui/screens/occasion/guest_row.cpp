/*
 * Shows one guest and turns the status drop-down and the menu into requests or shares. The row
 * keeps its own copy of the guest: show() replaces it and render() builds the texts from it, so
 * the language callback and the menu work without the caller. Status changes and removal are
 * posted to the same path and told apart by their "act" field. The invitation texts are not kept
 * but built from the store's occasion when a menu entry is used.
 */
#include "ui/screens/occasion/guest_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/invitation.h"
#include "core/store/events_store.h"
#include "ui/i18n/live_text.h"
#include "ui/platform/desktop_share.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/widgets/choice_button.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"

#include <QAction>

namespace {

const QString kPath = QStringLiteral("guest");
// N_ only marks the text for translation and leaves it unchanged, so it can be compared with the
// group stored on a guest.
const QString kOpenLinkGroup = N_(QStringLiteral("Replied by the open link"));

} // namespace

GuestRow::GuestRow(const Occ &occ, const Guest &guest, const Fields &statuses, QWidget *parent)
    : LineRow(occ, parent)
    , m_guest(guest)
    , m_status(new ChoiceButton(this)) {
    setObjectName(QStringLiteral("guestRow_") + QString::number(guest.id));
    setFramed(true);
    m_status->setObjectName(QStringLiteral("guestStatus"));
    m_status->setOptions(statuses);
    m_status->setValue(guest.rsvp);
    addTrailing(m_status);
    m_menuButton = makeMenuButton(QStringLiteral("guestMenuButton"));
    // The second argument is the code that onMenu() reads back from the action's data, so the two
    // must stay in step.
    m_chat = menuEntry(QStringLiteral("guestMenu_chat"), QStringLiteral("chat"));
    m_replyLink = menuEntry(QStringLiteral("guestMenu_link"), QStringLiteral("link"));
    m_delete = menuEntry(QStringLiteral("guestMenu_delete"), QStringLiteral("delete"));
    m_chat->setText(QStringLiteral("WhatsApp ↗"));
    addTrailing(m_menuButton);
    for (QAction *action : {m_chat, m_replyLink, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    connect(m_status, &ChoiceButton::chosen, this, [this](const QString &code) {
        // An empty code is sent as "invited", so the request never carries a blank status.
        postWhileBusy(m_status, occasion(), kPath,
                      {{QStringLiteral("act"), QStringLiteral("rsvp")},
                       {QStringLiteral("gid"), QString::number(m_guest.id)},
                       {QStringLiteral("rsvp"), code.isEmpty() ? QStringLiteral("invited") : code}});
    });
    onLanguage(this, [this] { render(); });
}

void GuestRow::show(const Occ &occ, const Guest &guest, const Fields &statuses) {
    setOccasion(occ);
    // Set before the equality test below: the labels may have changed language, and the button
    // must return to the stored status, even when the guest is unchanged.
    m_status->setOptions(statuses);
    m_status->setValue(guest.rsvp);
    if (guest == m_guest)
        return;
    m_guest = guest;
    render();
}

void GuestRow::render() {
    const Guest &g = m_guest;
    Texts texts;
    texts.title = g.name;
    if (g.stay)
        texts.title += QStringLiteral(" 🛏️");
    if (g.selfAdded)
        texts.title += QStringLiteral(" · ") + t(QStringLiteral("open link"));
    QStringList facts;
    if (g.phone)
        facts << *g.phone;
    if (g.side)
        facts << *g.side;
    // Only the group of the open link is translated; any other group name is shown as it was
    // entered.
    if (g.group)
        facts << (*g.group == kOpenLinkGroup ? t(kOpenLinkGroup) : *g.group);
    // The people count is added without a condition, so this details line is never empty.
    facts << QString::number(g.people) + QStringLiteral(" 👤");
    texts.details << facts.join(QStringLiteral(" · "));
    if (g.replied) {
        QString reply = QStringLiteral("✉️ ") + t(QStringLiteral("Replied")) + QLatin1Char(' ') +
                        g.replyAtIst.value_or(QString());
        if (g.food)
            reply += QStringLiteral(" · ") + t(*g.food);
        if (g.arrival)
            reply += QStringLiteral(" · 🚉 ") + *g.arrival;
        texts.details << reply;
    }
    if (g.message)
        texts.details << QStringLiteral("“") + *g.message + QStringLiteral("”");
    setTexts(std::move(texts));
    // Entries that cannot work are hidden: chat needs a phone number, the reply link needs an
    // address.
    m_chat->setVisible(g.phone.has_value());
    m_replyLink->setVisible(g.replyUrl.has_value());
    m_replyLink->setText(QStringLiteral("🔗 ") + t(QStringLiteral("Reply link")));
    m_delete->setText(t(QStringLiteral("Delete")));
    nameMenu(g.name);
    m_status->setAccessibleName(t(QStringLiteral("Status")) + QStringLiteral(": ") + g.name);
}

Invitation GuestRow::invitation() const {
    const OccasionRef &ref = occasion();
    // Looked up at each use, so the texts follow the occasion as the store holds it now. Null is
    // passed on when the store is gone.
    return Invitation::of(ref.store() ? ref.store()->occasion(ref.id()) : nullptr);
}

void GuestRow::onMenu(QAction *action) {
    const QString value = action->data().toString();
    // The phone and the link are tested again before the optionals are read; an entry without its
    // value does nothing.
    if (value == QLatin1String("chat") && m_guest.phone) {
        openUrl(invitation().invite(*m_guest.phone, m_guest.replyUrl));
    } else if (value == QLatin1String("link") && m_guest.replyUrl) {
        shareFacility().share(invitation().openMsg(*m_guest.replyUrl));
    } else if (value == QLatin1String("delete")) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Remove this guest?")), kPath,
                        {{QStringLiteral("act"), QStringLiteral("delete")},
                         {QStringLiteral("gid"), QString::number(m_guest.id)}});
    }
}
