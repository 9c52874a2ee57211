#pragma once

#include "core/util/json_text.h"

#include <QString>

// The details of a profile that are shared once both sides accepted an interest.
struct SharedDetails {
    QString fullName;
    QString birthDate;
    QString birthTime;
    QString birthPlace;
    QString contactName;
    QString contactPhone; // as the family wrote it
    QString contactEmail;
    QString family;
    bool operator==(const SharedDetails &) const = default;
};

// Reads them from a profile's card; throws DocError on a value of the wrong type.
SharedDetails readSharedDetails(const json::object &card);
