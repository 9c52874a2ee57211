/*
 * Reads an occasion's days: readDays hands the strict readDay to readRowsOf, which skips a day
 * whose reading throws.
 */
#include "core/occ/day.h"

#include "core/util/read_rows.h"

Day readDay(const json::object &row) {
    Day day;
    day.date = optStr(row, "date");
    day.isToday = isTrue(row, "is_today");
    day.done = intOf(row, "done");
    day.total = intOf(row, "total");
    day.functionIds = idsOf(row, "functions");
    day.taskIds = idsOf(row, "tasks");
    return day;
}

std::vector<Day> readDays(const json::object &doc) {
    return readRowsOf(doc, "days", readDay, "day");
}
