#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One function of the occasion (a programme such as the haldi or the wedding itself).
struct Function {
    qint64 id = 0;
    QString name;
    std::optional<QString> onDate;
    std::optional<QString> atTime;
    std::optional<QString> venue;
    std::optional<QString> participants;
    // The rites text, one rite a line; empty when absent.
    QString steps;
    std::optional<QString> notes;
    bool operator==(const Function &) const = default;
};

// A row of "functions"; throws DocError for a value of the wrong type.
Function readFunction(const json::object &row);
class Occ;

// The first `most` functions dated `today` or later, in the order given ("YYYY-MM-DD" compares as
// text in calendar order); undated functions are left out.
std::vector<Function> upcomingFunctions(const std::vector<Function> &functions, const QString &today,
                                        size_t most);

// The functions of an occasion document in order; rows that do not read are left out.
std::vector<Function> readFunctions(const json::object &doc);
// The functions for a list of ids, in order; unknown ids and rows that do not read are left out.
std::vector<Function> readFunctions(const Occ &occ, const std::vector<qint64> &ids);
