#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

class Occ;

// One line of things to get: a samagri line of a function (no category) or a men-and-material
// line (with its category).
struct ItemLine {
    qint64 id = 0;
    QString item;
    // How many, in the text form of whatever the document holds.
    std::optional<QString> qty;
    bool got = false;
    std::optional<QString> who;
    std::optional<QString> function;
    std::optional<QString> cat;
    bool operator==(const ItemLine &) const = default;
};

// A row of "items"; throws DocError for a value of the wrong type.
ItemLine readItemLine(const json::object &row);
// Every line of the occasion, in the document's order.
std::vector<ItemLine> readItemLines(const Occ &occ);
// The samagri lines of a function by name; with no name, those of no function.
std::vector<ItemLine> readSamagri(const Occ &occ, const std::optional<QString> &functionName);
// How many of the lines are got.
int gotCount(const std::vector<ItemLine> &lines);
