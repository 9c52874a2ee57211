#pragma once

#include "core/link/placements/placement_entry.h"
#include "core/util/json_text.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A colour as 0xAARRGGBB, always opaque.
using PlacementRgb = quint32;

// The colours of a placement drawn over a gradient of its own.
struct PlacementBackground {
    PlacementRgb from = 0;
    PlacementRgb to = 0;         // the same as from when the end is not a colour
    PlacementRgb foreground = 0; // white when the placement names no colour
    bool operator==(const PlacementBackground &) const = default;
};

// One placement that the service sends: where it shows, what kind of block it is, its colours
// and its texts (trimmed; a missing one is empty).
struct Placement {
    enum class Pos { None, Top, Bottom, Popup };
    enum class Kind { General, Image, Video, Countdown, Buttons, Cards, Quote };

    QString id;
    Pos pos = Pos::None; // exactly "top", "bottom" or "popup"; anything else is not shown
    Kind kind = Kind::General;
    std::optional<PlacementBackground> background; // none unless its first colour is valid
    QString title;
    QString text;
    QString label;
    QString url;
    QString src;
    QString alt;
    QString link;
    QString caption;
    QString until;
    QString after;
    QString by;
    std::vector<PlacementEntry> entries; // the objects of its list, in order
    bool operator==(const Placement &) const = default;
};

// A colour written "#" and six hexadecimal digits, as given (no blanks); nothing otherwise.
std::optional<PlacementRgb> placementRgb(const QString &text);

// Reads a placement; a value of any type is taken in its text form, so it never throws.
Placement readPlacement(const json::object &row);
// The placements of a list, in order; entries that are not objects are left out.
QList<Placement> readPlacements(const json::array &list);
