#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One day of the occasion: its date (none while it is not set), whether it is the service's
// today, how many of its rites are done of how many, and its functions and tasks by id.
struct Day {
    std::optional<QString> date;
    bool isToday = false;
    qint64 done = 0;
    qint64 total = 0;
    std::vector<qint64> functionIds;
    std::vector<qint64> taskIds;
    bool operator==(const Day &) const = default;

    // A day with a date that is not empty: one that can be run.
    bool isDated() const { return date && !date->isEmpty(); }
};

// A row of "days"; throws DocError for a value of the wrong type.
Day readDay(const json::object &row);
// The days of an occasion document in order; rows that do not read are left out.
std::vector<Day> readDays(const json::object &doc);
