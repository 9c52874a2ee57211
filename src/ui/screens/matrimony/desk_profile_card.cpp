/*
 * Shows one profile row as a tappable card with a photo, a title, a two-line subtitle and a pop-up
 * menu. draw() stores the row and makes the menu entries, then drawTexts() writes all the wording;
 * a language change runs drawTexts() alone, from the stored row. m_entries and m_actions run in
 * parallel, entry i belonging to action i, so they must be replaced together. A chosen entry only
 * emits chosen() with its action, leaving the work to whoever listens.
 */
#include "ui/screens/matrimony/desk_profile_card.h"

#include "core/util/data.h"
#include "core/util/json_text.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/plain_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

DeskProfileCard::DeskProfileCard(QWidget *parent)
    : TapArea(parent)
    , m_avatar(new Avatar(44))
    , m_title(plainLabel(QStringLiteral("profileTitle")))
    , m_subtitle(plainLabel(QStringLiteral("profileSubtitle")))
    , m_menuButton(new GlyphButton(QStringLiteral("more_vert"), QString())) {
    setObjectName(QStringLiteral("deskProfile"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 6, 10);
    row->setSpacing(12);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title->setFont(titleMediumFont());
    setHudRole(m_subtitle, QStringLiteral("muted"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_menuButton->setObjectName(QStringLiteral("deskMenuButton"));
    row->addWidget(m_menuButton, 0, Qt::AlignTop);
    // Opens on press, not on click, so the menu is up before the mouse button is released;
    // openMenu() then has to undo the pressed look itself.
    connect(m_menuButton, &QAbstractButton::pressed, this, &DeskProfileCard::openMenu);
    connect(&appLang(), &AppLang::changed, this, &DeskProfileCard::drawTexts);
}

void DeskProfileCard::draw(const json::object &row) {
    m_row = row;
    m_id = intOf(row, "id");
    m_avatar->setPhoto(str(row, "photo"), jsontext::textOf(row, "gender") == QLatin1String("female")
                                              ? QStringLiteral("👰")
                                              : QStringLiteral("🤵"));
    m_actions = deskActions(row);
    // The old entries belong to the card, so they are deleted here. A deleted QAction also leaves
    // the menu that shows it.
    qDeleteAll(m_entries);
    m_entries.clear();
    for (const DeskAction &a : m_actions) {
        auto *entry = new QAction(this);
        entry->setObjectName(QStringLiteral("deskAction"));
        entry->setData(a.value);
        if (a.danger)
            entry->setIcon(::icon(QStringLiteral("delete_forever"), colors::danger));
        // The lambda holds its own copy of the action, so it doesn't depend on m_actions staying
        // unchanged.
        connect(entry, &QAction::triggered, this, [this, a] { Q_EMIT chosen(a); });
        m_entries.append(entry);
    }
    // The menu exists only after it was first opened; before that, openMenu() will pick up the
    // entries itself.
    if (m_menu) {
        m_menu->clear();
        m_menu->addActions(m_entries);
    }
    // The new entries have no text until this runs.
    drawTexts();
}

// With id 7 and age 29 the title is "#7 ", the name, then " · 29 years" in English. It needs no
// argument, so the language signal can call it directly.
void DeskProfileCard::drawTexts() {
    const QString dot = QStringLiteral(" · ");
    const QString name = jsontext::textOf(m_row, "name");
    m_title->setText(QStringLiteral("#") + QString::number(m_id) + QLatin1Char(' ') + name + dot +
                     jsontext::textOf(m_row, "age") + QLatin1Char(' ') + t(QStringLiteral("years")));
    QString second = QStringLiteral("@") + jsontext::textOf(m_row, "username") + QStringLiteral(" · 📞 ") +
                     jsontext::textOf(m_row, "contact_phone") + dot +
                     t(jsontext::textOf(m_row, "status_label"));
    if (isTrue(m_row, "verified"))
        second += QStringLiteral(" · ✔ ") + t(QStringLiteral("Verified"));
    // The count is compared as a number but shown as the row's own text; at 0 the flag is left
    // out.
    if (const double reports = numOf(m_row, "reports"); reports > 0)
        second += QStringLiteral(" · ⚑ ") + jsontext::textOf(m_row, "reports") + QLatin1Char(' ') +
                  t(QStringLiteral("open reports"));
    m_subtitle->setText(jsontext::textOf(m_row, "city") + dot + jsontext::textOf(m_row, "education") + dot +
                        jsontext::textOf(m_row, "job") + QLatin1Char('\n') + second);
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_subtitle->text());
    m_menuButton->setLabel(fill(t(QStringLiteral("Menu for {n}")), {{QStringLiteral("n"), name}}));
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setText(t(m_actions[size_t(i)].label));
}

void DeskProfileCard::openMenu() {
    if (!m_menu) {
        m_menu = new QMenu(m_menuButton);
        m_menu->setObjectName(QStringLiteral("deskMenu"));
        m_menu->addActions(m_entries);
    }
    // exec() runs an event loop of its own, during which this card and its button may be deleted.
    // The guarded pointer is a local, so it can still be tested afterwards without touching a
    // member.
    const QPointer<GlyphButton> button = m_menuButton;
    m_menu->exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    if (button)
        button->setDown(false);
}
