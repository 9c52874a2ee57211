#include "ui/screens/matri/matri_tabs.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/path_segment.h"
#include "ui/screens/matri/matri_card.h"
#include "ui/screens/matri/matri_hooks.h"
#include "ui/screens/matri/matri_sections.h"
#include "ui/screens/matri/matri_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/icons.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tap_area.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kInterestPath = QStringLiteral("/occasions/matrimony/interest/");

QFrame *divider() {
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(colors::outline.name()));
    return line;
}

MCard *cardOf(const json::object &entry, const json::object &opts, const MatriHooks &hooks) {
    auto *card = new MCard;
    try {
        card->draw(objOf(entry, "card"), opts);
    } catch (const DocError &) {
        delete card;
        throw;
    }
    QObject::connect(card, &MCard::clicked, card,
                     [open = hooks.openProfile, card] { open(card->profileId(), std::nullopt); });
    return card;
}

QPushButton *actionButton(const QString &name, ButtonLook look, const QString &text, const QString &path,
                          const QString &act, const MatriHooks &hooks) {
    QPushButton *button = matriButton(name, look);
    button->setText(text);
    QObject::connect(button, &QPushButton::clicked, button, [hooks, button, path, act] {
        hooks.act(path, {{QStringLiteral("act"), act}}, QString(), button);
    });
    return button;
}

// A section of interest entries: each entry drawn by drawEntry into the section's column,
// followed by a divider; the empty text when there is none.
template <typename Draw>
SectionCard *interestSection(const QString &name, const QString &title, const Rows &entries,
                             const QString &emptyText, Draw drawEntry) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const json::object *entry : entries) {
        try {
            auto *box = new QWidget;
            auto *inner = new QVBoxLayout(box);
            inner->setContentsMargins(0, 0, 0, 0);
            inner->setSpacing(6);
            try {
                drawEntry(inner, *entry);
            } catch (const DocError &) {
                delete box;
                continue;
            }
            column->addWidget(box);
            column->addWidget(divider());
        } catch (const DocError &) {
        }
    }
    if (entries.empty()) {
        QLabel *none = mutedLine(name + QStringLiteral("None"), 12.5);
        none->setText(emptyText);
        column->addWidget(none);
    }
    auto *card = new SectionCard(title, body);
    card->setObjectName(name);
    return card;
}

QString titleWithStatus(const json::object &profile) {
    QString subtitle = t(str(profile, "status_label"));
    if (isTrue(profile, "verified"))
        subtitle += QStringLiteral(" · ✔ ") + t(QStringLiteral("Verified"));
    subtitle += QStringLiteral(" · 👁 ") + jsontext::textOf(profile, "views");
    return subtitle;
}

// The menu of an own profile, its entries in order.
QMenu *ownProfileMenu(QWidget *parent, const json::object &profile, bool several, const MatriHooks &hooks) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ownProfileMenu"));
    const qint64 id = intOf(profile, "id");
    const QString status = str(profile, "status");
    const QString path =
        QStringLiteral("/occasions/matrimony/mine/") + pathSegment(jsontext::textOf(profile, "id"));
    const auto add = [menu](const QString &name, const QString &text, auto run) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, menu, run);
        return action;
    };
    const auto see = [hooks, id] { hooks.openProfile(id, id); };
    // The menu's button stays disabled while a post of the menu runs.
    const auto post = [hooks, path, menu](const QString &act, const QString &question) {
        return [hooks, path, act, question, menu] {
            hooks.act(path, {{QStringLiteral("act"), act}}, question,
                      qobject_cast<QAbstractButton *>(menu->parentWidget()));
        };
    };
    add(QStringLiteral("menu_see"), QStringLiteral("👁 ") + t(QStringLiteral("See as others see it")), see);
    if (hooks.publish)
        add(QStringLiteral("menu_edit"), QStringLiteral("✏️ ") + t(QStringLiteral("Change")),
            [hooks, id] { hooks.publish(QStringLiteral("p") + QString::number(id)); });
    if (!isTrue(profile, "verified"))
        add(QStringLiteral("menu_verify"),
            QStringLiteral("🔍 ") + t(QStringLiteral("Get this profile verified")), see);
    if (several)
        add(QStringLiteral("menu_as"), QStringLiteral("🔎 ") + t(QStringLiteral("Search as this profile")),
            [hooks, id] { hooks.searchAs(id); });
    if (status == QLatin1String("live") || status == QLatin1String("pending")) {
        add(QStringLiteral("menu_hide"), t(QStringLiteral("Hide")), post(QStringLiteral("hide"), {}));
        add(QStringLiteral("menu_married"), t(QStringLiteral("Mark as married")),
            post(QStringLiteral("married"), {}));
    }
    if (status == QLatin1String("hidden") || status == QLatin1String("married"))
        add(QStringLiteral("menu_show"), t(QStringLiteral("Show again")), post(QStringLiteral("show"), {}));
    add(QStringLiteral("menu_delete"), QStringLiteral("🗑 ") + t(QStringLiteral("Delete")),
        post(QStringLiteral("delete"),
             t(QStringLiteral("Delete this profile and all its interests for good?"))));
    return menu;
}

QWidget *ownProfileRow(const json::object &profile, bool several, const MatriHooks &hooks) {
    const qint64 id = intOf(profile, "id");
    const QString name = str(profile, "name");
    const QString subtitle = titleWithStatus(profile);
    // A plain card: the row is its whole content, with no title above it.
    auto *card = new HudPanel(0.35);
    card->setObjectName(QStringLiteral("ownProfile"));
    card->setContentsMargins(12, 10, 12, 10);
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(0, 0, 0, 0);
    auto *area = new TapArea;
    area->setObjectName(QStringLiteral("ownProfileOpen"));
    area->setAccessibleName(name);
    area->setAccessibleDescription(subtitle);
    auto *texts = new QVBoxLayout(area);
    texts->setContentsMargins(6, 4, 6, 4);
    QLabel *title = matriLine(QStringLiteral("ownProfileName"), 14.5, {}, 700);
    title->setText(name);
    QLabel *sub = mutedLine(QStringLiteral("ownProfileStatus"), 12);
    sub->setText(subtitle);
    texts->addWidget(title);
    texts->addWidget(sub);
    QObject::connect(area, &TapArea::clicked, area, [hooks, id] { hooks.openProfile(id, id); });
    line->addWidget(area, 1);
    QToolButton *more =
        iconButton(QStringLiteral("more_vert"), fill(t(QStringLiteral("Menu for {n}")), {{"n", name}}));
    more->setObjectName(QStringLiteral("ownProfileMenuButton"));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setMenu(ownProfileMenu(more, profile, several, hooks));
    line->addWidget(more, 0, Qt::AlignVCenter);
    return card;
}

} // namespace

QString sentStatusLabel(const QString &status) {
    if (status == QLatin1String("sent"))
        return t(QStringLiteral("Waiting for their answer"));
    if (status == QLatin1String("declined"))
        return t(QStringLiteral("Declined"));
    if (status == QLatin1String("withdrawn"))
        return t(QStringLiteral("Withdrawn"));
    return t(status);
}

void drawInterestsTab(QVBoxLayout *column, const json::object &doc, bool actingOwn, const MatriHooks &hooks) {
    const json::object &opts = objOf(doc, "options");
    const json::object &interests = objOf(doc, "interests");
    if (!actingOwn) {
        QLabel *first = matriLine(QStringLiteral("publishFirst"), 13.5);
        first->setText(t(QStringLiteral("Publish your profile first.")));
        column->addWidget(first);
    }
    column->addWidget(interestSection(
        QStringLiteral("interestsGot"), QStringLiteral("💌 ") + t(QStringLiteral("Interests you received")),
        rowsOf(interests, "got"), t(QStringLiteral("None waiting.")),
        [&](QVBoxLayout *inner, const json::object &entry) {
            const QString path = kInterestPath + pathSegment(jsontext::textOf(entry, "iid"));
            inner->addWidget(cardOf(entry, opts, hooks));
            if (const QString note = str(entry, "note"); !note.isEmpty()) {
                QLabel *quote = matriLine(QStringLiteral("interestNote"), 13);
                QFont font = quote->font();
                font.setItalic(true);
                quote->setFont(font);
                quote->setText(QStringLiteral("“") + note + QStringLiteral("”"));
                inner->addWidget(quote);
            }
            auto *buttons = new QHBoxLayout;
            buttons->addWidget(actionButton(QStringLiteral("interestAccept"), ButtonLook::Filled,
                                            t(QStringLiteral("Accept")), path, QStringLiteral("accept"),
                                            hooks));
            buttons->addWidget(actionButton(QStringLiteral("interestDecline"), ButtonLook::Outlined,
                                            t(QStringLiteral("Decline")), path, QStringLiteral("decline"),
                                            hooks));
            buttons->addStretch(1);
            inner->addLayout(buttons);
        }));
    column->addWidget(
        interestSection(QStringLiteral("interestsMatched"),
                        QStringLiteral("🤝 ") + t(QStringLiteral("Accepted — you can now talk")),
                        rowsOf(interests, "matched"), t(QStringLiteral("None yet.")),
                        [&](QVBoxLayout *inner, const json::object &entry) {
                            const json::object &card = objOf(entry, "card");
                            inner->addWidget(cardOf(entry, opts, hooks));
                            QLabel *contact = matriLine(QStringLiteral("matchContact"), 13);
                            contact->setText(QStringLiteral("📞 ") + str(card, "contact_name") +
                                             QStringLiteral(" ") + str(card, "contact_phone"));
                            inner->addWidget(contact);
                        }));
    column->addWidget(interestSection(
        QStringLiteral("interestsSent"), QStringLiteral("📤 ") + t(QStringLiteral("Interests you sent")),
        rowsOf(interests, "sent"), t(QStringLiteral("None yet.")),
        [&](QVBoxLayout *inner, const json::object &entry) {
            const QString status = str(entry, "status");
            inner->addWidget(cardOf(entry, opts, hooks));
            auto *row = new QHBoxLayout;
            QLabel *label =
                matriLine(QStringLiteral("sentStatus"), 12.5, colors::withOpacity(colors::onSurface, 0.7));
            label->setText(sentStatusLabel(status));
            row->addWidget(label, 1);
            if (status == QLatin1String("sent"))
                row->addWidget(actionButton(QStringLiteral("interestWithdraw"), ButtonLook::Text,
                                            t(QStringLiteral("Withdraw")),
                                            kInterestPath + pathSegment(jsontext::textOf(entry, "iid")),
                                            QStringLiteral("withdraw"), hooks));
            inner->addLayout(row);
        }));
    column->addStretch(1);
}

void drawMyProfilesTab(QVBoxLayout *column, const json::object &doc, const MatriHooks &hooks) {
    const Rows mine = rowsOf(doc, "my");
    for (const json::object *profile : mine) {
        try {
            column->addWidget(ownProfileRow(*profile, mine.size() >= 2, hooks));
        } catch (const DocError &) {
        }
    }
    try {
        if (QWidget *card = verificationsCard(doc, hooks))
            column->addWidget(card);
    } catch (const DocError &) {
    }
    try {
        const Rows blocked = rowsOf(doc, "blocked");
        if (!blocked.empty()) {
            auto *body = new QWidget;
            auto *rows = new QVBoxLayout(body);
            rows->setContentsMargins(0, 0, 0, 0);
            for (const json::object *profile : blocked) {
                try {
                    const QString name = str(*profile, "name");
                    const QString path = QStringLiteral("/occasions/matrimony/p/") +
                                         pathSegment(jsontext::textOf(*profile, "id")) +
                                         QStringLiteral("/block");
                    auto *line = new QHBoxLayout;
                    QLabel *label = matriLine(QStringLiteral("blockedName"), 13.5);
                    label->setText(name);
                    line->addWidget(label, 1);
                    QPushButton *unblock = matriButton(QStringLiteral("unblock"), ButtonLook::Text);
                    unblock->setText(t(QStringLiteral("Unblock")));
                    unblock->setAccessibleDescription(name);
                    QObject::connect(unblock, &QPushButton::clicked, unblock,
                                     [hooks, unblock, path] { hooks.act(path, {}, QString(), unblock); });
                    line->addWidget(unblock);
                    rows->addLayout(line);
                } catch (const DocError &) {
                }
            }
            auto *card =
                new SectionCard(QStringLiteral("🚫 ") + t(QStringLiteral("Profiles you blocked")), body);
            card->setObjectName(QStringLiteral("blockedCard"));
            column->addWidget(card);
        }
    } catch (const DocError &) {
    }
    try {
        column->addWidget(joinCard(doc, hooks));
    } catch (const DocError &) {
    }
    column->addStretch(1);
}
