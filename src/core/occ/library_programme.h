#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// A programme of the occasion's library: the user's own or one of the ways, with what it brings.
struct LibraryProgramme {
    struct Content {
        QStringList participants;
        std::vector<std::array<QString, 3>> steps; // time, rite, who
        QStringList samagri;
        std::vector<std::pair<QString, QString>> tasks; // text, day as it comes
        bool operator==(const Content &) const = default;
    };
    QString name;
    bool own = false;
    QString source;
    std::optional<Content> prog;
    bool operator==(const LibraryProgramme &) const = default;
};

// A row of "library"; throws DocError for a value of the wrong type.
LibraryProgramme readLibraryProgramme(const json::object &row);
// The library rows of an occasion document; a row that does not read is left out.
std::vector<LibraryProgramme> readLibrary(const json::object &doc);
