/*
 * Reads one guest row strictly, keeping absent optional answers as none.
 */
#include "core/occ/guest.h"

#include "core/util/data.h"

Guest readGuest(const json::object &row) {
    Guest g;
    g.id = intOf(row, "id");
    g.name = str(row, "name");
    g.phone = optStr(row, "phone");
    // The default covers only a missing count; a given 0 stays 0.
    g.people = optInt(row, "people").value_or(1);
    g.side = optStr(row, "side");
    g.group = optStr(row, "grp");
    g.rsvp = str(row, "rsvp");
    g.stay = isTrue(row, "stay");
    g.selfAdded = isTrue(row, "self_added");
    g.replyUrl = optStr(row, "rsvp_url");
    // Only the presence of reply_at matters here, not its type or content; the time itself comes
    // from reply_at_ist.
    g.replied = valueOf(row, "reply_at") != nullptr;
    g.replyAtIst = optStr(row, "reply_at_ist");
    g.food = optStr(row, "food");
    g.arrival = optStr(row, "arrival");
    g.message = optStr(row, "message");
    return g;
}
