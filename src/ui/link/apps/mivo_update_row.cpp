#include "ui/link/apps/mivo_update_row.h"

#include "core/link/text/mivo_link_text.h"
#include "ui/link/apps/mivo_list_row.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MivoUpdateRow::MivoUpdateRow(const std::optional<MivoApp> &app, const QString &title,
                             const std::optional<MivoUpdate> &offer, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("updateRow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new MivoListRow(app ? app->emoji : QString(), 600);
    layout->addWidget(row);
    if (offer) {
        row->setTexts(title, mt(QStringLiteral("Released")) + QLatin1Char(' ') + mivoBuildDate(offer->build));
        m_update = new QPushButton(mt(QStringLiteral("Update")));
        m_update->setObjectName(QStringLiteral("updateButton"));
        m_update->setAccessibleName(mt(QStringLiteral("Update")) + QStringLiteral(": ") + title);
        connect(m_update, &QPushButton::clicked, this,
                [this, offer = *offer] { Q_EMIT updateClicked(offer); });
        row->setTrailing(m_update);
    } else {
        row->setTexts(title, mt(QStringLiteral("Up to date")));
        QLabel *check = iconLabel(QStringLiteral("check_circle"), 22, colors::green);
        check->setObjectName(QStringLiteral("upToDate"));
        check->setAccessibleName(mt(QStringLiteral("Up to date")));
        row->setTrailing(check);
    }
}
