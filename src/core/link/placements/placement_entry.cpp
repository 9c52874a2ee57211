/*
 * Reads one button or card of a placement by looking up each key as text, with an empty string
 * where there is none.
 */
#include "core/link/placements/placement_entry.h"

#include "core/util/data.h"

PlacementEntry readPlacementEntry(const json::object &row) {
    const auto text = [&row](std::string_view key) { return textOrNone(row, key).value_or(QString()); };
    // The kind is compared as sent, so "Ghost" or " ghost" leaves the flag false.
    return {
        .label = text("label"),
        .url = text("url"),
        .ghost = text("kind") == QLatin1String("ghost"),
        .img = text("img"),
        .icon = text("icon"),
        .title = text("title"),
        .text = text("text"),
    };
}
