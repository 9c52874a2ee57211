#pragma once

#include "core/util/json_text.h"

#include <QString>

// A profile or biodata named in a list of the matrimony home (the biodata that can be published,
// the profiles the user blocked): its id as the document writes it, and its name.
struct ProfileLink {
    QString id;
    QString name;
    bool operator==(const ProfileLink &) const = default;
};

// Throws DocError on a name of the wrong type.
ProfileLink readProfileLink(const json::object &row);
