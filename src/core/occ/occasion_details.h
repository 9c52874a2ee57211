#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// The occasion section of an occasion document: what the Details tab shows and its change form
// starts from. Texts are in their text form (a number as its digits); a missing value or null is
// the empty text.
struct OccasionDetails {
    QString title;
    std::optional<QString> emoji;
    // The main day, "YYYY-MM-DD"; none while it is not fixed.
    std::optional<QString> mainDate;
    QString city;
    QString size;
    QString guestsEst;
    double budget = 0;
    QString status;
    QString notes;
    // The names the service sends; none for a name it leaves out or sends as null.
    std::optional<QString> person1;
    std::optional<QString> person2;
    std::optional<QString> client;
    std::optional<QString> tradition;
    // Days to the main day, as the service counts them; none without a main day.
    std::optional<qint64> daysToGo;
    bool operator==(const OccasionDetails &) const = default;
};

// Reads the "occasion" section of an occasion document. Never throws: a section or a people
// part that is no object reads as empty, and a day or an emoji that is no text as none.
OccasionDetails readOccasionDetails(const json::object &doc);
