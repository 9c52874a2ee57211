#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

class Occ;

// One task of the plan.
struct Task {
    qint64 id = 0;
    QString text;
    bool done = false;
    bool skipped = false;
    // Due before the service's day and neither done nor skipped.
    bool late = false;
    std::optional<QString> due;
    std::optional<QString> who;
    std::optional<QString> link;
    std::optional<QString> notes;
    bool operator==(const Task &) const = default;
};

// A task row as of the service's day `today` ("YYYY-MM-DD"); throws DocError for a value of the
// wrong type.
Task readTask(const json::object &row, const QString &today);
// Whether a task row is late on `today`: a due day before it, neither done nor skipped.
bool isLateOn(const json::object &row, const QString &today);
// The tasks of the occasion for a list of ids, in order: unknown ids and rows that do not read
// are left out.
std::vector<Task> readTasks(const Occ &occ, const std::vector<qint64> &ids);
