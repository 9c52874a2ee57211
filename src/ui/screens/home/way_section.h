#pragma once

#include "core/util/data.h"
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

    // Draws the section's row of "sections"; throws DocError when its label does not read.
    void draw(const json::object &section);

private:
    std::function<void(const QString &)> m_openWay;
    KeyedWidgets<QString, WayTile> m_ways;
};

// The ways of a section that read as rows.
Rows waysOf(const json::object &section);
