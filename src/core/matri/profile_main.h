#pragma once

#include "core/matri/profile_picture.h"
#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>

// The checks the service cleared for a profile, and the day it did.
struct ProfileBadge {
    QString date;
    QStringList cleared; // untranslated names of the checks
    bool operator==(const ProfileBadge &) const = default;
};

// The main part of a profile page: the picture, who the person is, the badge and the cells.
// Labels of option values are untranslated; empty when the document's lists do not name the value.
struct ProfileMain {
    QString name;
    ProfilePicture picture;
    bool verified = false;
    QString genderLabel;
    QString age; // as the document gives it
    QString height;
    QString city;
    QString state;
    QString postedByLabel;
    std::optional<ProfileBadge> badge; // only when the document gives one
    QString about;
    QString maritalLabel;
    QString religion;
    QString community;
    QString motherTongue;
    QString gotra;
    QString manglik;
    QString rashi;
    QString diet; // untranslated
    QString education;
    QString job;
    QString income;
    QString country;
    QString expectations;
    bool operator==(const ProfileMain &) const = default;
};

// Reads the main part from a profile page's document (its "card", "options" and "badge");
// throws DocError on a value of the wrong type.
ProfileMain readProfileMain(const json::object &doc);
