#pragma once

#include "core/util/json_text.h"

#include <QString>

// One entry of a placement's list: a button of a "buttons" placement (label, link, and whether it
// is outlined) or a card of a "cards" one (picture or icon, title, text, link). Its texts are
// kept as sent, untrimmed; a missing one is empty.
struct PlacementEntry {
    QString label;
    QString url;
    bool ghost = false; // an outlined button (kind "ghost")
    QString img;
    QString icon;
    QString title;
    QString text;
    bool operator==(const PlacementEntry &) const = default;
};

// Reads an entry; a value of any type is taken in its text form, so it never throws.
PlacementEntry readPlacementEntry(const json::object &row);
