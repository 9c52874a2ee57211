#include "ui/link/apps/mivo_app_tile.h"

#include "core/link/text/mivo_link_text.h"
#include "ui/link/apps/mivo_list_row.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/tap_area.h"

#include <QLabel>
#include <QVBoxLayout>

MivoAppTile::MivoAppTile(const MivoApp &app, QWidget *parent)
    : HudPanel(0.4, std::nullopt, parent)
    , m_appId(app.id)
    , m_area(new TapArea) {
    setObjectName(QStringLiteral("appTile"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(m_area);
    m_area->setObjectName(QStringLiteral("appTileArea"));
    auto *inner = new QVBoxLayout(m_area);
    inner->setContentsMargins(0, 0, 0, 0);
    auto *row = new MivoListRow(app.emoji, 700);
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString about = mivoAbout(app);
    row->setTexts(app.name, about);
    row->setTrailing(iconLabel(QStringLiteral("open_in_new"), 20, colors::muted));
    inner->addWidget(row);
    m_area->setAccessibleName(app.name);
    m_area->setAccessibleDescription(about);
    connect(m_area, &TapArea::clicked, this, &MivoAppTile::opened);
}
