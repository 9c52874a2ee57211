#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One entry of the gift register: received or given, who with their relation, the item and the
// function, and the sum when there is money.
struct Gift {
    qint64 id = 0;
    bool in = false; // received; else given
    QString name;
    std::optional<QString> relation;
    std::optional<QString> item;
    std::optional<QString> atFunction;
    double amount = 0; // lenient: a number or its text, else 0
    bool operator==(const Gift &) const = default;
};

// Reads a row of "gifts" (throws DocError for a value of the wrong type).
Gift readGift(const json::object &row);
