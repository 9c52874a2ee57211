#include "core/matri/profile_picture.h"

#include "core/util/data.h"

ProfilePicture readProfilePicture(const json::object &card) {
    ProfilePicture picture;
    picture.photo = optStr(card, "photo").value_or(QString());
    picture.female = str(card, "gender") == QLatin1String("female");
    picture.later = isTrue(card, "photo_later");
    return picture;
}
