#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One task that can be handed over to a vendor: its id, text, due day and who does it.
struct OpenTask {
    qint64 id = 0;
    QString text;
    QString due;
    std::optional<QString> who;
    bool operator==(const OpenTask &) const = default;
};

// Reads a row of "tasks" (throws DocError for a value of the wrong type); nothing for a task
// that is done or skipped.
std::optional<OpenTask> readOpenTask(const json::object &row);
// The open tasks of an occasion document in its order; a task that does not read is left out.
std::vector<OpenTask> readOpenTasks(const json::object &doc);
