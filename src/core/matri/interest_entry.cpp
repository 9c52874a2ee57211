#include "core/matri/interest_entry.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

InterestEntry readInterestEntry(const json::object &entry, const json::object &opts) {
    InterestEntry out;
    out.iid = jsontext::textOf(entry, "iid");
    const json::object &card = objOf(entry, "card");
    out.card = readProfileCard(card, opts);
    out.note = str(entry, "note");
    out.status = str(entry, "status");
    out.contactName = str(card, "contact_name");
    out.contactPhone = str(card, "contact_phone");
    return out;
}
