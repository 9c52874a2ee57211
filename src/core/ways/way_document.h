#pragma once

#include "core/util/json_text.h"

#include <QString>

// The document of one way as the way editor shows it. A field that is missing or of the wrong
// type reads as empty (no name, no text, not the family's own, not built in).
struct WayDocument {
    QString name; // as the document gives it (shown through t)
    QString text;
    bool own = false;
    bool builtin = false;

    bool operator==(const WayDocument &) const = default;
};

// Never throws.
WayDocument readWayDocument(const json::object &way);
