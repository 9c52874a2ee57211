#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One quotation for a need of the occasion (caterer, decorator…): the vendor, whether it came
// from the directory, what it covers, the amount and its status.
struct Quote {
    qint64 id = 0;
    QString need; // the kind of vendor it is for
    QString vendor;
    bool fromDirectory = false;
    std::optional<QString> phone;
    std::optional<QString> covers;
    double amount = 0; // lenient: a number or its text, else 0
    QString status;
    bool operator==(const Quote &) const = default;
};

// Reads a row of "quotes" (throws DocError for a value of the wrong type).
Quote readQuote(const json::object &row);
