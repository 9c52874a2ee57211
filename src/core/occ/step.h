#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

class Occ;

// One rite of a function.
struct Step {
    qint64 id = 0;
    qint64 functionId = 0;
    QString text;
    bool done = false;
    std::optional<QString> atTime;
    std::optional<QString> who;
    std::optional<QString> notes;
    bool operator==(const Step &) const = default;
};

// A row of "steps"; throws DocError for a value of the wrong type.
Step readStep(const json::object &row);
// The rites of a function ordered by seq; rows that do not read are left out.
std::vector<Step> readSteps(const Occ &occ, qint64 functionId);
