#include "core/matri/desk_profile.h"

#include "core/util/data.h"
#include "core/util/text_form.h"

DeskProfile readDeskProfile(const json::object &row) {
    DeskProfile out;
    out.id = intOf(row, "id");
    out.name = textAt(row, "name");
    out.photo = str(row, "photo");
    out.female = textAt(row, "gender") == QLatin1String("female");
    out.age = textAt(row, "age");
    out.city = textAt(row, "city");
    out.education = textAt(row, "education");
    out.job = textAt(row, "job");
    out.username = textAt(row, "username");
    out.contactPhone = textAt(row, "contact_phone");
    out.statusLabel = textAt(row, "status_label");
    out.verified = isTrue(row, "verified");
    out.reports = textAt(row, "reports");
    out.reported = numOf(row, "reports") > 0;
    out.actions = deskActions(row);
    return out;
}
