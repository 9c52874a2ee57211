/*
 * Reads the functions of an occasion, from the whole document or from a list of ids, and picks the
 * next ones by day. Both readFunctions overloads share readFunction and differ only in where their
 * rows come from.
 */
#include "core/occ/occasion_function.h"

#include "core/occ/occ.h"
#include "core/util/read_rows.h"

Function readFunction(const json::object &row) {
    Function f;
    f.id = intOf(row, "id");
    f.name = str(row, "name");
    f.onDate = optStr(row, "on_date");
    f.atTime = optStr(row, "at_time");
    f.venue = optStr(row, "venue");
    f.participants = optStr(row, "participants");
    // A missing value becomes the empty text, as steps is not optional; a wrong type still throws.
    f.steps = optStr(row, "steps").value_or(QString());
    f.notes = optStr(row, "notes");
    return f;
}

std::vector<Function> readFunctions(const json::object &doc) {
    return readRowsOf(doc, "functions", readFunction, "function");
}

std::vector<Function> readFunctions(const Occ &occ, const std::vector<qint64> &ids) {
    // The lookup waits in a lambda because occ.func may build its index on first use and throw
    // while doing so.
    const auto rows = [&] {
        Rows found;
        for (const qint64 id : ids)
            if (const json::object *row = occ.func(id))
                found.push_back(row);
        return found;
    };
    return readRowsFrom(rows, readFunction, "function");
}

std::vector<Function> upcomingFunctions(const std::vector<Function> &functions, const QString &today,
                                        size_t most) {
    std::vector<Function> upcoming;
    for (const Function &f : functions) {
        // Tested before adding, so a most of 0 gives an empty list.
        if (upcoming.size() == most)
            break;
        // Nothing is sorted here: with today the 10th, most 1 and days 12th, 9th, 10th, the 12th
        // is taken. The caller must pass functions in day order to get the nearest.
        if (f.onDate && !f.onDate->isEmpty() && *f.onDate >= today)
            upcoming.push_back(f);
    }
    return upcoming;
}
