/*
 * Reads the guests, the reply summary and the invitation link each through readPart, which turns a
 * DocError into an empty value, so one broken part leaves the others intact.
 */
#include "core/occ/guests_section.h"

#include "core/util/read_part.h"
#include "core/util/read_rows.h"

GuestsSection readGuestsSection(const json::object &doc) {
    static const json::object none;
    GuestsSection s;
    const Rows rows = readPart([&] { return rowsOf(doc, "guests"); }, "the guests");
    s.guests = readRows(rows, readGuest, "guest");
    // Counted from the raw rows and set before readReplySummary, which needs it: 5 rows with one
    // broken give 5 here but 4 guests.
    s.listed = qint64(rows.size());
    const json::object *summary = readPart([&] { return &objOf(doc, "rsvp_summary"); }, "the reply summary");
    // An unreadable summary arrives as a null pointer; the empty object lets the reads below
    // dereference it.
    if (!summary)
        summary = &none;
    s.replies = readReplySummary(*summary, s.listed);
    s.selfAdded =
        readPart([&] { return optInt(*summary, "self_added"); }, "the open link's count").value_or(0);
    s.inviteLink = readPart([&] { return optStr(doc, "invite_url"); }, "the invitation link");
    if (s.inviteLink && s.inviteLink->isEmpty())
        s.inviteLink.reset(); // an empty link is no link
    return s;
}
