/*
 * Reads one occasion row; the status taken here later decides, through isPlanning, which home
 * screen list it joins.
 */
#include "core/occ/home_occasion.h"

#include "core/util/data.h"

HomeOccasion readHomeOccasion(const json::object &row) {
    HomeOccasion o;
    o.id = intOf(row, "id");
    o.emoji = str(row, "emoji");
    o.title = str(row, "title");
    o.status = str(row, "status");
    o.mainDate = optStr(row, "main_date");
    o.city = optStr(row, "city");
    // Stays optional so that 0 days left differs from having no main day.
    o.days = optInt(row, "days");
    o.done = intOf(row, "done");
    o.total = intOf(row, "total");
    o.pct = numOf(row, "pct");
    o.late = intOf(row, "late");
    o.soon = intOf(row, "soon");
    return o;
}
