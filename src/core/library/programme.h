#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One programme of the user's library: its name as written (shown through t), where it comes from
// for one from a way (shown through t), its text for the editor and whether it is the user's own.
struct Programme {
    QString name;
    QString source;              // empty for the user's own
    std::optional<QString> text; // none when missing, null or not a text
    bool own = false;

    bool operator==(const Programme &) const = default;
};

// Throws DocError when the name, or the source of a programme from a way, does not read.
Programme readProgramme(const json::object &row);
