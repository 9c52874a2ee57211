/*
 * Draws the user's own profiles, verifications, blocked profiles and the join card from the home
 * document. Each draw is one pass over a PartColumn, in the order the parts should appear, and
 * every part gets a source value along with a function that builds its widgets. RecordVersions
 * supplies part of the source for the profile rows. Button and menu handlers change nothing here:
 * they call the HomeActions callbacks, and the tab shows a new state when draw is given a new
 * document.
 */
#include "ui/screens/matrimony/my_profiles_tab.h"

#include "core/i18n/i18n.h"
#include "core/matri/own_profile.h"
#include "core/matri/profile_link.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/log.h"
#include "core/util/path_segment.h"
#include "core/util/read_rows.h"
#include "ui/screens/matrimony/matri_sections.h"
#include "ui/screens/matrimony/part_column.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/icons.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tap_area.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Despite the name, this is the line under the title. A verified profile labelled "Live" with 12
// views gives "Live · ✔ Verified · 👁 12"; an unverified one goes straight from the status to the
// views.
QString titleWithStatus(const OwnProfile &profile) {
    QString subtitle = t(profile.statusLabel);
    if (profile.verified)
        subtitle += QStringLiteral(" · ✔ ") + t(QStringLiteral("Verified"));
    subtitle += QStringLiteral(" · 👁 ") + profile.views;
    return subtitle;
}

// The menu of an own profile, its entries in order.
QMenu *ownProfileMenu(QWidget *parent, const OwnProfile &profile, bool several, const HomeActions &actions) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ownProfileMenu"));
    // The handlers run long after this call, when the profile record is gone, so they capture id
    // and path by value. The status reference is read only while the menu is built.
    const qint64 id = profile.id;
    const QString &status = profile.status;
    const QString path = QStringLiteral("/occasions/matrimony/mine/") + pathSegment(QString::number(id));
    // Connections use the menu as context, so they end with it. The object name identifies an
    // entry independently of its translated text.
    const auto add = [menu](const QString &name, const QString &text, auto run) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, menu, run);
        return action;
    };
    // The profile's own id is passed twice, following the profileId and acting pair of
    // MatrimonyScreen::openProfile.
    const auto see = [actions, id] { actions.openProfile(id, id); };
    // The menu's button stays disabled while a post of the menu runs.
    const auto post = [actions, path, menu](const QString &act, const QString &question) {
        // The button is looked up at click time as the menu's parent, so the menu must be created
        // with its button as parent. Under any other kind of parent the cast gives null and there
        // is no button to pass on.
        return [actions, path, act, question, menu] {
            actions.act(path, {{QStringLiteral("act"), act}}, question,
                        qobject_cast<QAbstractButton *>(menu->parentWidget()));
        };
    };
    add(QStringLiteral("menu_see"), QStringLiteral("👁 ") + t(QStringLiteral("See as others see it")), see);
    // The publish callback is optional, and without it the entry is left out. For profile 42 it
    // receives "p42", not the bare number.
    if (actions.publish)
        add(QStringLiteral("menu_edit"), QStringLiteral("✏️ ") + t(QStringLiteral("Change")),
            [actions, id] { actions.publish(QStringLiteral("p") + QString::number(id)); });
    // This runs the same handler as menu_see: it opens the profile and posts nothing itself.
    if (!profile.verified)
        add(QStringLiteral("menu_verify"),
            QStringLiteral("🔍 ") + t(QStringLiteral("Get this profile verified")), see);
    // With a single own profile there is no other to switch to, so the entry needs at least two.
    if (several)
        add(QStringLiteral("menu_as"), QStringLiteral("🔎 ") + t(QStringLiteral("Search as this profile")),
            [actions, id] { actions.searchAs(id); });
    // The status picks the entries: live or pending gives Hide and Mark as married, hidden or
    // married gives Show again. With any other status neither group appears, and Delete is still
    // offered.
    if (status == QLatin1String("live") || status == QLatin1String("pending")) {
        add(QStringLiteral("menu_hide"), t(QStringLiteral("Hide")), post(QStringLiteral("hide"), {}));
        add(QStringLiteral("menu_married"), t(QStringLiteral("Mark as married")),
            post(QStringLiteral("married"), {}));
    }
    if (status == QLatin1String("hidden") || status == QLatin1String("married"))
        add(QStringLiteral("menu_show"), t(QStringLiteral("Show again")), post(QStringLiteral("show"), {}));
    // Delete is the one post here that passes a question; hide, married and show pass an empty
    // one.
    add(QStringLiteral("menu_delete"), QStringLiteral("🗑 ") + t(QStringLiteral("Delete")),
        post(QStringLiteral("delete"),
             t(QStringLiteral("Delete this profile and all its interests for good?"))));
    return menu;
}

// The tap area and the menu button are siblings in the card, so pressing the button is not a tap
// on the row. The result has no parent yet.
QWidget *ownProfileRow(const OwnProfile &profile, bool several, const HomeActions &actions) {
    const qint64 id = profile.id;
    const QString &name = profile.name;
    const QString subtitle = titleWithStatus(profile);
    // A plain card: the row is its whole content, with no title above it.
    auto *card = new HudPanel(0.35);
    card->setObjectName(QStringLiteral("ownProfile"));
    card->setContentsMargins(12, 10, 12, 10);
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(0, 0, 0, 0);
    auto *area = new TapArea;
    area->setObjectName(QStringLiteral("ownProfileOpen"));
    // The area is one control made of two labels, so a screen reader gets the name and the status
    // line from the area itself.
    area->setAccessibleName(name);
    area->setAccessibleDescription(subtitle);
    auto *texts = new QVBoxLayout(area);
    texts->setContentsMargins(6, 4, 6, 4);
    QLabel *title = textLabel(QStringLiteral("ownProfileName"), TextSize::Headline, 700);
    title->setText(name);
    QLabel *sub = mutedLabel(QStringLiteral("ownProfileStatus"), TextSize::Title);
    sub->setText(subtitle);
    texts->addWidget(title);
    texts->addWidget(sub);
    QObject::connect(area, &TapArea::clicked, area, [actions, id] { actions.openProfile(id, id); });
    line->addWidget(area, 1);
    QToolButton *more =
        iconButton(QStringLiteral("more_vert"), fill(t(QStringLiteral("Menu for {n}")), {{"n", name}}));
    more->setObjectName(QStringLiteral("ownProfileMenuButton"));
    more->setPopupMode(QToolButton::InstantPopup);
    // QToolButton::setMenu does not take ownership. Passing the button as parent deletes the menu
    // with it and also lets the menu's posts find their button.
    more->setMenu(ownProfileMenu(more, profile, several, actions));
    line->addWidget(more, 0, Qt::AlignVCenter);
    return card;
}

// "Profiles you blocked", each with its Unblock button; null when there is none.
QWidget *blockedCard(const std::vector<ProfileLink> &blocked, const HomeActions &actions) {
    if (blocked.empty())
        return nullptr;
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const ProfileLink &profile : blocked) {
        const QString &name = profile.name;
        // Unblocking posts an empty form to the profile's block path; for id "7" that is
        // /occasions/matrimony/p/7/block.
        const QString path =
            QStringLiteral("/occasions/matrimony/p/") + pathSegment(profile.id) + QStringLiteral("/block");
        auto *line = new QHBoxLayout;
        QLabel *label = textLabel(QStringLiteral("blockedName"), TextSize::Title);
        label->setText(name);
        line->addWidget(label, 1);
        QPushButton *unblock = pushButton(QStringLiteral("unblock"), ButtonKind::Text);
        unblock->setText(t(QStringLiteral("Unblock")));
        unblock->setAccessibleDescription(name);
        QObject::connect(unblock, &QPushButton::clicked, unblock,
                         [actions, unblock, path] { actions.act(path, {}, QString(), unblock); });
        line->addWidget(unblock);
        // The labels and buttons get body as their parent here, when their line joins its layout.
        rows->addLayout(line);
    }
    auto *card = new SectionCard(QStringLiteral("🚫 ") + t(QStringLiteral("Profiles you blocked")), body);
    card->setObjectName(QStringLiteral("blockedCard"));
    return card;
}

} // namespace

MyProfilesTab::MyProfilesTab(HomeActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The layout is a child of the tab and outlives m_parts, since members are destroyed before
    // the QWidget base deletes its children.
    m_parts = std::make_unique<PartColumn>(column);
}

// Defined here because the header only forward-declares PartColumn, and unique_ptr needs the
// complete type to delete it.
MyProfilesTab::~MyProfilesTab() = default;

// m_versions needs no reset: the next pass remakes the parts even when their sources are equal.
void MyProfilesTab::forget() {
    m_parts->forget();
}

void MyProfilesTab::draw(const json::object &doc) {
    const HomeActions &actions = m_actions;
    m_parts->begin();
    // The tab shows nothing of a document whose own profiles do not read.
    const std::optional<std::vector<OwnProfile>> mine = readRow(doc, readOwnProfiles, "list of own profiles");
    if (!mine) {
        // Finishing a pass in which nothing was drawn removes the parts of the previous drawing.
        m_parts->finish();
        return;
    }
    const bool several = mine->size() >= 2;
    m_versions.begin();
    for (const OwnProfile &profile : *mine) {
        const QString key = QStringLiteral("own ") + QString::number(profile.id);
        // The flag belongs to the source because it decides whether the menu has "Search as this
        // profile". Going from one profile to two must remake the first row although its own
        // record did not change.
        m_parts->draw(key, json::array{m_versions.of(key, profile), several},
                      [&] { return ownProfileRow(profile, several, actions); });
    }
    m_versions.finish();
    m_parts->draw(QStringLiteral("verifications"), valuesOf(doc, {"verifications"}),
                  [&] { return verificationsCard(doc, actions); });
    // The rows are read inside the builder, so a source that stays the same costs no new reading.
    // These builders hold doc and actions by reference and are valid only during this call.
    m_parts->draw(QStringLiteral("blocked"), valuesOf(doc, {"blocked"}), [&] {
        return blockedCard(readRowsOf(doc, "blocked", readProfileLink, "blocked profile"), actions);
    });
    m_parts->draw(QStringLiteral("join"), valuesOf(doc, {"biodata"}),
                  [&] { return joinCard(readRowsOf(doc, "biodata", readProfileLink, "biodata"), actions); });
    m_parts->finish();
}
