#pragma once

#include "core/util/json_text.h"

#include <QString>

// The picture of a profile as its card gives it.
struct ProfilePicture {
    QString photo;       // its address; empty without a photo
    bool female = false; // the sign shown without a photo: the bride's, else the groom's
    bool later = false;  // the photo is shown only once both sides accepted
    bool operator==(const ProfilePicture &) const = default;
};

// Reads a card's "photo", "gender" and "photo_later"; throws DocError on a value of the wrong type.
ProfilePicture readProfilePicture(const json::object &card);
