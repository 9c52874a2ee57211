#pragma once

#include "core/matri/profile_card.h"
#include "core/util/json_text.h"

#include <QString>

// An interest on the Interests tab of the matrimony home: received, accepted or sent.
struct InterestEntry {
    QString iid;          // the interest's id, as the document writes it
    ProfileCard card;     // the other side's card
    QString note;         // what they wrote with it
    QString status;       // of one sent: "sent", "declined", "withdrawn", ...
    QString contactName;  // once both sides accepted
    QString contactPhone; // likewise
    bool operator==(const InterestEntry &) const = default;
};

// Reads an entry with the option lists of its document; throws DocError on a value of the wrong
// type, its card's included.
InterestEntry readInterestEntry(const json::object &entry, const json::object &opts);
