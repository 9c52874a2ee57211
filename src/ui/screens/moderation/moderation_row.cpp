/*
 * Builds a row of two labels and a menu button once, then redraws it in place. draw() hangs the
 * decisions on the button as actions, openMenu() shows those same actions in a menu made for one
 * use, and a chosen action passes its act string to the callback. The row carries out no decision
 * itself; that is up to whoever supplied the callback.
 */
#include "ui/screens/moderation/moderation_row.h"

#include "core/i18n/i18n.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/text_labels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

ModerationRow::ModerationRow(OnChoice onChoice, QWidget *parent)
    : QWidget(parent)
    , m_onChoice(std::move(onChoice)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = textLabel(QStringLiteral("moderationTitle"), TextSize::Body, 600, this);
    m_lines = mutedLabel(QStringLiteral("moderationLines"), TextSize::Caption, this);
    texts->addWidget(m_title);
    texts->addWidget(m_lines);
    row->addLayout(texts, 1);
    m_menuButton = new GlyphButton(QStringLiteral("more_vert"), QString(), this);
    m_menuButton->setObjectName(QStringLiteral("moderationMenuButton"));
    row->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    connect(m_menuButton, &QAbstractButton::pressed, this, &ModerationRow::openMenu);
}

void ModerationRow::draw(const QString &title, const QString &lines, bool mutedTitle,
                         const std::vector<Entry> &entries) {
    m_title->setText(title);
    m_lines->setText(lines);
    m_muted = mutedTitle;
    setTextColor(m_title, mutedTitle ? colors::muted : colors::onSurface);
    m_menuButton->setLabel(fill(t(QStringLiteral("Menu for {n}")), {{QStringLiteral("n"), title}}));
    setAccessibleName(title);
    setAccessibleDescription(lines);
    // The actions of the last draw go first, or the menu would grow with each redraw. actions()
    // returns a copy of the list, so the loop is not disturbed when a deleted action leaves the
    // button.
    qDeleteAll(m_menuButton->actions());
    for (const Entry &entry : entries) {
        auto *action = new QAction(entry.label, m_menuButton);
        action->setObjectName(QStringLiteral("moderationMenu_") + entry.act);
        if (entry.danger)
            action->setIcon(icon(QStringLiteral("delete"), colors::danger));
        m_menuButton->addAction(action);
        // The act is copied because entry refers into the caller's vector, which need not exist by
        // the time of a choice.
        connect(action, &QAction::triggered, this, [this, act = entry.act] { m_onChoice(act); });
    }
}

QString ModerationRow::title() const {
    return m_title->text();
}

QString ModerationRow::lines() const {
    return m_lines->text();
}

void ModerationRow::openMenu() {
    // exec() runs its own event loop, in which the row, its button and with them the menu can be
    // destroyed; the guarded pointers then read null and the steps after it are skipped.
    const QPointer<QMenu> menu = new QMenu(m_menuButton);
    menu->setObjectName(QStringLiteral("moderationMenu"));
    menu->addActions(m_menuButton->actions());
    const QPointer<GlyphButton> button = m_menuButton;
    menu->exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    if (menu)
        menu->deleteLater();
    if (button)
        button->setDown(false);
}
