#pragma once

#include "core/matri/profile_picture.h"
#include "core/util/json_text.h"

#include <QString>

// The short card of a profile, as the lists of the matrimony home show it to other families.
struct ProfileCard {
    qint64 id = 0;
    QString name;
    ProfilePicture picture;
    bool verified = false;
    QString age; // as the document gives it
    QString height;
    QString city;
    QString education;
    QString job;
    QString religion;
    QString community;
    QString maritalLabel;      // the label of a marital status other than "never"; empty otherwise
    bool caseDeclared = false; // a court case is declared and the profile is not marked clean
    bool operator==(const ProfileCard &) const = default;
};

// Reads a card with the option lists of its document (the document's "options"); throws
// DocError on a value of the wrong type.
ProfileCard readProfileCard(const json::object &card, const json::object &opts);
