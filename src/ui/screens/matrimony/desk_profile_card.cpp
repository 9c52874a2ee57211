#include "ui/screens/matrimony/desk_profile_card.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/text_labels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

DeskProfileCard::DeskProfileCard(QWidget *parent)
    : TapArea(parent)
    , m_avatar(new Avatar(44))
    , m_title(titleLabel(QStringLiteral("profileTitle")))
    , m_subtitle(mutedLabel(QStringLiteral("profileSubtitle")))
    , m_menuButton(new GlyphButton(QStringLiteral("more_vert"), QString())) {
    setObjectName(QStringLiteral("deskProfile"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 6, 10);
    row->setSpacing(12);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_menuButton->setObjectName(QStringLiteral("deskMenuButton"));
    row->addWidget(m_menuButton, 0, Qt::AlignTop);
    connect(m_menuButton, &QAbstractButton::pressed, this, &DeskProfileCard::openMenu);
    connect(&appLang(), &AppLang::changed, this, &DeskProfileCard::drawTexts);
}

void DeskProfileCard::draw(const DeskProfile &profile) {
    m_profile = profile;
    m_avatar->setPhoto(profile.photo, profile.female ? QStringLiteral("👰") : QStringLiteral("🤵"));
    qDeleteAll(m_entries);
    m_entries.clear();
    for (const DeskAction &a : m_profile.actions) {
        auto *entry = new QAction(this);
        entry->setObjectName(QStringLiteral("deskAction"));
        entry->setData(a.value);
        if (a.danger)
            entry->setIcon(::icon(QStringLiteral("delete_forever"), colors::danger));
        connect(entry, &QAction::triggered, this, [this, a] { Q_EMIT chosen(a); });
        m_entries.append(entry);
    }
    if (m_menu) {
        m_menu->clear();
        m_menu->addActions(m_entries);
    }
    drawTexts();
}

void DeskProfileCard::drawTexts() {
    const DeskProfile &p = m_profile;
    const QString dot = QStringLiteral(" · ");
    m_title->setText(QStringLiteral("#") + QString::number(p.id) + QLatin1Char(' ') + p.name + dot + p.age +
                     QLatin1Char(' ') + t(QStringLiteral("years")));
    QString second =
        QStringLiteral("@") + p.username + QStringLiteral(" · 📞 ") + p.contactPhone + dot + t(p.statusLabel);
    if (p.verified)
        second += QStringLiteral(" · ✔ ") + t(QStringLiteral("Verified"));
    if (p.reported)
        second += QStringLiteral(" · ⚑ ") + p.reports + QLatin1Char(' ') + t(QStringLiteral("open reports"));
    m_subtitle->setText(p.city + dot + p.education + dot + p.job + QLatin1Char('\n') + second);
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_subtitle->text());
    m_menuButton->setLabel(fill(t(QStringLiteral("Menu for {n}")), {{QStringLiteral("n"), p.name}}));
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setText(t(p.actions[size_t(i)].label));
}

void DeskProfileCard::openMenu() {
    if (!m_menu) {
        m_menu = new QMenu(m_menuButton);
        m_menu->setObjectName(QStringLiteral("deskMenu"));
        m_menu->addActions(m_entries);
    }
    const QPointer<GlyphButton> button = m_menuButton;
    m_menu->exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    if (button)
        button->setDown(false);
}
