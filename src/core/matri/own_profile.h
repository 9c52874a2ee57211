#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// One of the user's own matrimony profiles, as the home lists them.
struct OwnProfile {
    qint64 id = 0;
    QString name;
    QString status; // "live", "pending", "hidden", "married", ...
    QString statusLabel;
    bool verified = false;
    QString views; // how often others opened it, as the document writes it
    bool operator==(const OwnProfile &) const = default;
};

// Throws DocError on a value of the wrong type.
OwnProfile readOwnProfile(const json::object &row);

// The user's own profiles of the home document ("my"), in order; a row that does not read is left
// out (with a debug line). Throws DocError when the list is of the wrong type.
std::vector<OwnProfile> readOwnProfiles(const json::object &doc);
