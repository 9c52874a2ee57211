#pragma once

#include "core/util/json_text.h"

#include <QString>

// One review in the owner's moderation list.
struct ModeratedReview {
    QString id; // in its text form
    QString vendor;
    qint64 rating = 0;
    QString text; // empty when null
    QString shownAs;
    QString reviewer;
    QString reports; // the number of reports, as the document gives it
    bool hidden = false;

    bool operator==(const ModeratedReview &) const = default;
};

// Throws DocError for a value of the wrong type.
ModeratedReview readModeratedReview(const json::object &row);
