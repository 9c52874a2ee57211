#pragma once

#include "core/util/json_text.h"

#include <vector>

// What the service puts first: the tasks late, due this week and coming next (by id, in its
// order), and how many of all tasks are done of how many.
struct NextUp {
    std::vector<qint64> late;
    std::vector<qint64> soon;
    std::vector<qint64> later;
    qint64 done = 0;
    qint64 total = 0;
    bool operator==(const NextUp &) const = default;
};

// Reads "next_up" of an occasion document. Never throws: a part that does not read is empty.
NextUp readNextUp(const json::object &doc);
