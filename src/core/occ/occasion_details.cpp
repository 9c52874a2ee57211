/*
 * Fills OccasionDetails so that one bad value costs as little as possible. A section that does not
 * read is replaced by an empty object, and the emoji, main day and day count each fall back to
 * none on their own. The people section lies inside the occasion section, so when the latter does
 * not read, the names are gone too.
 */
#include "core/occ/occasion_details.h"

#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/log.h"

namespace {

const json::object &sectionOf(const json::object &o, std::string_view key) {
    // Static because a reference to it is returned and must outlive the call.
    static const json::object empty;
    try {
        return objOf(o, key);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the section" << QByteArrayView(key) << "that does not read:" << e.what();
        return empty;
    }
}

// A text that is no text reads as none.
std::optional<QString> textIfText(const json::object &o, std::string_view key) {
    try {
        return optStr(o, key);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the detail" << QByteArrayView(key) << "that does not read:" << e.what();
        return std::nullopt;
    }
}

} // namespace

OccasionDetails readOccasionDetails(const json::object &doc) {
    const json::object &o = sectionOf(doc, "occasion");
    const json::object &people = sectionOf(o, "people");
    OccasionDetails d;
    // textOf gives a number as its digits, so a size of 250 reads as "250"; optStr throws for a
    // wrong type, which is why emoji and main_date go through textIfText.
    d.title = jsontext::textOf(o, "title");
    d.emoji = textIfText(o, "emoji");
    d.mainDate = textIfText(o, "main_date");
    d.city = jsontext::textOf(o, "city");
    d.size = jsontext::textOf(o, "size");
    d.guestsEst = jsontext::textOf(o, "guests_est");
    d.budget = numOf(o, "budget");
    d.status = jsontext::textOf(o, "status");
    d.notes = jsontext::textOf(o, "notes");
    d.person1 = textOrNone(people, "person1");
    d.person2 = textOrNone(people, "person2");
    d.client = textOrNone(people, "client");
    d.tradition = textOrNone(o, "tradition");
    // The day count is at the top level of the document, not in the occasion section. When it
    // throws, daysToGo keeps its empty default and the rest of d stands.
    try {
        d.daysToGo = optInt(doc, "days_to_go");
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the days to go, that do not read:" << e.what();
    }
    return d;
}
