#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One person's share of the occasion's work, as the service splits it: their open tasks and
// rites, what is late, the money they manage, their men and material lines, the functions where
// two of their duties clash and the days they are overloaded.
struct WorkShare {
    // Two duties at the same time: the day, the time and the two duties.
    struct Clash {
        QString date, when, a, b;
        bool operator==(const Clash &) const = default;
    };
    // A day with many tasks: the day and the number of tasks, in text form.
    struct Busy {
        QString date, tasks;
        bool operator==(const Busy &) const = default;
    };

    QString name;
    std::optional<QString> role;
    qint64 open = 0, rites = 0, late = 0, items = 0, itemsOpen = 0;
    bool hasHeads = false;
    double used = 0, planned = 0;
    std::vector<Clash> clashes;
    std::vector<Busy> busy;
    bool operator==(const WorkShare &) const = default;
};

// Reads a row of allocation.people (throws DocError for a value of the wrong type, also for an
// entry of clashes or busy that is not a list).
WorkShare readWorkShare(const json::object &row);
