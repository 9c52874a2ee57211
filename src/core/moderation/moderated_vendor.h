#pragma once

#include "core/util/json_text.h"

#include <QString>

// One vendor of the directory in the owner's moderation list.
struct ModeratedVendor {
    QString id; // in its text form
    QString name;
    QString kind;     // as the document gives it (shown through t)
    QString city;     // empty when null
    QString avg;      // the average rating as the document gives it; empty when there is none
    QString reviews;  // the number of reviews, as given
    QString reported; // the number of reports, as given; empty when there are none
    bool hidden = false;

    bool operator==(const ModeratedVendor &) const = default;
};

// Throws DocError for a value of the wrong type.
ModeratedVendor readModeratedVendor(const json::object &row);
