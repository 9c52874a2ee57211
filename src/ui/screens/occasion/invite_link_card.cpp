/*
 * Shows an occasion's open invitation link in one of two states: a button that makes a link, or
 * the link with its four actions. The constructor builds both states once, draw stores the newest
 * occasion, link and count, and render switches between them. The buttons only send an act to the
 * service and leave m_link alone, so the card changes when draw is next called with the new state.
 * Share and Copy work on the stored link and post nothing.
 */
#include "ui/screens/occasion/invite_link_card.h"

#include "core/i18n/i18n.h"
#include "core/occ/invitation.h"
#include "core/store/events_store.h"
#include "ui/i18n/live_text.h"
#include "ui/platform/desktop_clipboard.h"
#include "ui/platform/desktop_share.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPath = QStringLiteral("invite-link");

// Builds the one-field form the link buttons post; act is read as Latin-1, so keep it to plain
// ASCII words such as "make".
Fields linkAct(const char *act) {
    return {{QStringLiteral("act"), QString::fromLatin1(act)}};
}

} // namespace

InviteLinkCard::InviteLinkCard(QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel *intro = mutedLabel(QStringLiteral("inviteIntro"), TextSize::Small, this);
    liveText(intro,
             QStringLiteral("One link for a WhatsApp group or a printed card. A guest writes their name and "
                            "phone and replies; someone already on your list is matched by phone, anyone "
                            "else is added to the list."));
    column->addWidget(intro);
    m_make = pushButton(QStringLiteral("inviteMake"), ButtonKind::Filled, {},
                        QStringLiteral("Make an open link"), this);
    column->addWidget(m_make, 0, Qt::AlignLeft);

    // The link and its buttons share one container, so render can show or hide them together with
    // a single call.
    m_shown = new QWidget(this);
    auto *shown = new QVBoxLayout(m_shown);
    shown->setContentsMargins(0, 0, 0, 0);
    shown->setSpacing(6);
    m_address = plainLabel(QStringLiteral("inviteAddress"), m_shown);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_address->setFont(textFont(TextSize::Small, 600));
    setTextColor(m_address, colors::gold);
    shown->addWidget(m_address);
    // Created without a parent because m_shown already has its column layout; addLayout below
    // nests it there.
    auto *buttons = new FlowLayout(nullptr, 8, 6);
    m_share = pushButton(QStringLiteral("inviteShare"), ButtonKind::Filled, QStringLiteral("share"),
                         QStringLiteral("Share"), m_shown);
    m_copy = pushButton(QStringLiteral("inviteCopy"), ButtonKind::Outlined, {}, QStringLiteral("Copy link"),
                        m_shown);
    m_renew =
        pushButton(QStringLiteral("inviteNew"), ButtonKind::Text, {}, QStringLiteral("New link"), m_shown);
    m_off =
        pushButton(QStringLiteral("inviteOff"), ButtonKind::Text, {}, QStringLiteral("Switch off"), m_shown);
    for (QPushButton *button : {m_share, m_copy, m_renew, m_off})
        buttons->addWidget(button);
    shown->addLayout(buttons);
    column->addWidget(m_shown);
    m_addedLine = mutedLabel(QStringLiteral("inviteAdded"), TextSize::Caption, this);
    column->addWidget(m_addedLine);

    // m_occasion is read at the click, not captured here, so the post goes to the occasion of the
    // latest draw.
    connect(m_make, &QPushButton::clicked, this,
            [this] { postWhileBusy(m_make, m_occasion, kPath, linkAct("make")); });
    connect(m_off, &QPushButton::clicked, this,
            [this] { postWhileBusy(m_off, m_occasion, kPath, linkAct("off")); });
    // Renewing asks first because it breaks the link guests already hold; making and switching off
    // post without a question.
    connect(m_renew, &QPushButton::clicked, this, [this] {
        confirmThenPost(this, m_occasion, t(QStringLiteral("Make a new link? The old link stops working.")),
                        kPath, linkAct("new"));
    });
    connect(m_share, &QPushButton::clicked, this, &InviteLinkCard::share);
    connect(m_copy, &QPushButton::clicked, this, &InviteLinkCard::copy);
    onLanguage(this, [this] { render(); });
}

void InviteLinkCard::draw(const OccasionRef &occasion, const std::optional<QString> &link, qint64 added) {
    m_occasion = occasion;
    m_link = link;
    m_added = added;
    render();
}

// Whether a link is present decides which state shows, so an empty but present link would still
// show the link part. The count line is independent of that: with 3 added it reads "Added by the
// open link: 3" even after the link is off, and at 0 it is hidden.
void InviteLinkCard::render() {
    m_make->setVisible(!m_link);
    m_shown->setVisible(m_link.has_value());
    m_address->setText(m_link.value_or(QString()));
    m_addedLine->setVisible(m_added > 0);
    m_addedLine->setText(t(QStringLiteral("Added by the open link")) + QStringLiteral(": ") +
                         QString::number(m_added));
}

// Does nothing without a link. The document is looked up at the click so the message is built from
// the store's current occasion; without a store, Invitation::of is given null.
void InviteLinkCard::share() {
    if (!m_link)
        return;
    const json::object *doc = m_occasion.store() ? m_occasion.store()->occasion(m_occasion.id()) : nullptr;
    shareFacility().share(Invitation::of(doc).openMsg(*m_link));
}

void InviteLinkCard::copy() {
    if (!m_link)
        return;
    clipboard().setText(*m_link);
    snack(this, t(QStringLiteral("Copied")));
}
