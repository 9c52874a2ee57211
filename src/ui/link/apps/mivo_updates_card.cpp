#include "ui/link/apps/mivo_updates_card.h"

#include "core/link/content/mivo_content.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/text/mivo_link_text.h"
#include "ui/link/apps/mivo_update_row.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

MivoUpdatesCard::MivoUpdatesCard(QWidget *parent)
    : HudPanel(0.6, std::nullopt, parent)
    , m_title(titleLabel(QStringLiteral("updatesTitle")))
    , m_spinner(new Spinner(nullptr, 18))
    , m_refresh(iconButton(QStringLiteral("refresh"), QString()))
    , m_rows(new QVBoxLayout)
    , m_allDone(mutedLabel(QStringLiteral("allUpToDate"), TextSize::Small)) {
    setObjectName(QStringLiteral("updatesCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->addWidget(iconLabel(QStringLiteral("system_update"), 22, colors::accent));
    head->addWidget(m_title, 1);
    m_spinner->setObjectName(QStringLiteral("updatesChecking"));
    m_refresh->setObjectName(QStringLiteral("checkAgain"));
    head->addWidget(m_spinner);
    head->addWidget(m_refresh);
    layout->addLayout(head);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    layout->addLayout(m_rows);
    layout->addWidget(m_allDone);
    connect(m_refresh, &QToolButton::clicked, this, &MivoUpdatesCard::checkAgain);
}

void MivoUpdatesCard::draw(bool checking, const std::optional<MivoUpdate> &self,
                           const QList<MivoUpdate> &others) {
    m_title->setText(mt(QStringLiteral("Updates")));
    m_spinner->setVisible(checking);
    m_spinner->setAccessibleName(mt(QStringLiteral("Refreshing")));
    m_refresh->setVisible(!checking);
    m_refresh->setToolTip(mt(QStringLiteral("Check again")));
    m_refresh->setAccessibleName(mt(QStringLiteral("Check again")));
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto add = [this](const std::optional<MivoApp> &app, const QString &title,
                            const std::optional<MivoUpdate> &offer) {
        auto *row = new MivoUpdateRow(app, title, offer);
        connect(row, &MivoUpdateRow::updateClicked, this, &MivoUpdatesCard::updateClicked);
        m_rows->addWidget(row);
    };
    add(mivoAppById(ownAppId), mt(QStringLiteral("This app")), self);
    bool otherOffer = false;
    for (const MivoUpdate &offer : others) {
        if (offer.install)
            continue;
        add(offer.app, offer.app.name, offer);
        otherOffer = true;
    }
    m_allDone->setText(mt(QStringLiteral("All your KELDRA apps are up to date.")));
    m_allDone->setVisible(!checking && !self && !otherOffer);
}
