/*
 * Reads one profile row into a structure and attaches the menu that deskActions derives from the
 * same row.
 */
#include "core/matri/desk_profile.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

DeskProfile readDeskProfile(const json::object &row) {
    DeskProfile out;
    out.id = intOf(row, "id");
    out.name = jsontext::textOf(row, "name");
    out.photo = str(row, "photo");
    // Any other value, or none, reads as false.
    out.female = jsontext::textOf(row, "gender") == QLatin1String("female");
    out.age = jsontext::textOf(row, "age");
    out.city = jsontext::textOf(row, "city");
    out.education = jsontext::textOf(row, "education");
    out.job = jsontext::textOf(row, "job");
    out.username = jsontext::textOf(row, "username");
    out.contactPhone = jsontext::textOf(row, "contact_phone");
    out.statusLabel = jsontext::textOf(row, "status_label");
    out.verified = isTrue(row, "verified");
    out.reports = jsontext::textOf(row, "reports");
    // The same key is read twice: as text for display, and as a number to decide whether any
    // report is open.
    out.reported = numOf(row, "reports") > 0;
    out.actions = deskActions(row);
    return out;
}
