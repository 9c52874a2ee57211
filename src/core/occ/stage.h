#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// One stage of the plan: its name, how many of its tasks are done, and its tasks' ids.
struct Stage {
    QString name;
    qint64 done = 0;
    std::vector<qint64> taskIds;
    bool operator==(const Stage &) const = default;

    bool isComplete() const { return done == qint64(taskIds.size()); }
    bool hasTasksToDo() const { return done < qint64(taskIds.size()); }
};

// A row of "phases"; throws DocError for a value of the wrong type.
Stage readStage(const json::object &row);
// The stages of an occasion document in order; rows that do not read are left out.
std::vector<Stage> readStages(const json::object &doc);
