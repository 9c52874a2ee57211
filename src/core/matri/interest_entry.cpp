#include "core/matri/interest_entry.h"

#include "core/matri/matri_options.h"
#include "core/util/data.h"

InterestEntry readInterestEntry(const json::object &entry, const json::object &opts) {
    InterestEntry out;
    out.iid = shown(entry, "iid");
    const json::object &card = objOf(entry, "card");
    out.card = readProfileCard(card, opts);
    out.note = str(entry, "note");
    out.status = str(entry, "status");
    out.contactName = str(card, "contact_name");
    out.contactPhone = str(card, "contact_phone");
    return out;
}
