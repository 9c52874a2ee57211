#pragma once

#include "core/occ/way_group.h"
#include "ui/screens/home/expand_tile.h"
#include "ui/screens/home/home_tiles.h"
#include "ui/widgets/keyed_widgets.h"

#include <functional>

// The expanding card of one section of ways: its emoji and label, the number of its ways, and a
// tile per way that opens the new-occasion screen for the way's key.
class WaySection : public ExpandTile {
    Q_OBJECT
public:
    WaySection(bool expanded, std::function<void(const QString &)> openWay, QWidget *parent = nullptr);

    void draw(const WayGroup &group);

private:
    std::function<void(const QString &)> m_openWay;
    KeyedWidgets<QString, WayTile> m_ways;
};
