#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// One programme of the user's library, as the library document and an occasion's document list
// it: its name as written (shown through t), where it comes from for one from a way (shown
// through t), whether it is the user's own, its text for the editor and what it brings.
struct Programme {
    struct Content {
        QStringList participants;
        std::vector<std::array<QString, 3>> steps; // time, rite, who
        QStringList samagri;
        std::vector<std::pair<QString, QString>> tasks; // text, day as it comes
        bool operator==(const Content &) const = default;
    };

    QString name;
    QString source;              // empty for the user's own
    std::optional<QString> text; // none when missing, null or not a text
    bool own = false;
    std::optional<Content> prog; // none when missing or not an object

    bool operator==(const Programme &) const = default;
};

// Throws DocError when the name, the source of a programme from a way, or a rite of what it
// brings does not read.
Programme readProgramme(const json::object &row);
