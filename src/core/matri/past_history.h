#pragma once

#include "core/util/json_text.h"

#include <QString>

// The past history of a profile: marital status, children, cases and, once both sides accepted,
// the details. Labels of option values are untranslated; empty when the lists do not name it.
struct PastHistory {
    QString maritalLabel;
    QString children;
    QString courtCaseLabel;
    QString fraudCaseLabel;
    bool opened = false;   // both sides accepted: the details show
    bool declared = false; // married before, or a case keeps the profile from being clean
    QString prevMarriage;
    QString historyNote;
    bool operator==(const PastHistory &) const = default;
};

// Reads the past history from a profile page's document (its "card" and "options"); throws
// DocError on a value of the wrong type.
PastHistory readPastHistory(const json::object &doc);
