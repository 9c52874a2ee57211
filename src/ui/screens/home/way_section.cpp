/*
 * Fills one expanding card from a WayGroup: title and count are set directly, and the function
 * given to drawBody() makes or redraws a tile for each way.
 */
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

void WaySection::draw(const WayGroup &group) {
    setTitle(group.emoji + QStringLiteral(" ") + t(group.label));
    setSubtitle(QString::number(group.ways.size())); // a tile each: keys that repeat are told apart
    // The ways are captured by value, so the function does not rely on the caller's group staying
    // alive.
    drawBody([this, ways = group.ways] {
        DistinctKeys keys;
        drawRecords(
            m_ways, ways, [&keys](const HomeWay &way) { return keys(way.key); },
            [this](const QString &key) {
                auto *tile = new WayTile;
                // plain() turns the tile's distinct key back into the way's own key before
                // m_openWay gets it.
                connect(tile, &WayTile::clicked, this,
                        [this, way = DistinctKeys::plain(key)] { m_openWay(way); });
                return tile;
            });
    });
}
