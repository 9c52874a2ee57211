#include "ui/screens/home/way_section.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "ui/widgets/readable_rows.h"

WaySection::WaySection(bool expanded, std::function<void(const QString &)> openWay, QWidget *parent)
    : ExpandTile(expanded, parent)
    , m_openWay(std::move(openWay))
    , m_ways(body()) {
    setObjectName(QStringLiteral("waySection"));
}

void WaySection::draw(const json::object &section) {
    const QString title = str(section, "emoji") + QStringLiteral(" ") + t(str(section, "label"));
    const Rows ways = waysOf(section);
    setTitle(title);
    DistinctKeys keys;
    drawReadable(
        m_ways, ways, [&keys](const json::object &way) { return keys(str(way, "key")); },
        [this](const QString &key) {
            auto *tile = new WayTile;
            connect(tile, &WayTile::clicked, this,
                    [this, way = DistinctKeys::plain(key)] { m_openWay(way); });
            return tile;
        });
    setSubtitle(QString::number(m_ways.size()));
}

Rows waysOf(const json::object &section) {
    return readableRows(&section, "ways");
}
