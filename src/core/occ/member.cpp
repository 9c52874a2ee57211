/*
 * Maps one team row to a Member; a DocError from a field goes on to the caller, so no half-filled
 * member comes back.
 */
#include "core/occ/member.h"

#include "core/util/data.h"

Member readMember(const json::object &row) {
    Member m;
    m.id = intOf(row, "id");
    m.name = str(row, "name");
    m.role = optStr(row, "role");
    m.phone = optStr(row, "phone");
    m.duties = intOf(row, "duties");
    m.dutyUrl = str(row, "duty_url");
    return m;
}
