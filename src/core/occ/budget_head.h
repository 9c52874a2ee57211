#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One budget head as the service sums it up: what is paid and due against what is planned, and
// how full it is.
struct BudgetHead {
    std::optional<qint64> id; // a head without an id cannot be changed
    QString head;             // in its text form
    double used = 0;          // paid + due
    double planned = 0;
    double bar = 0; // (paid + due) / planned within 0..1; 0 when nothing is planned
    bool over = false;
    QString manager; // who manages it, when the section knows
    bool operator==(const BudgetHead &) const = default;
};

// Reads a row of money.rows (throws DocError for a value of the wrong type). The manager is left
// for the section to fill.
BudgetHead readBudgetHead(const json::object &row);
