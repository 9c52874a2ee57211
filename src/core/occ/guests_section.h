#pragma once

#include "core/occ/guest.h"
#include "core/occ/reply_summary.h"
#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// The guests of an occasion document: the guests that read, the replies summed up, and the open
// invitation link with the guests who joined through it.
struct GuestsSection {
    std::vector<Guest> guests;
    qint64 listed = 0; // rows in the list, also those that do not read
    ReplySummary replies;
    std::optional<QString> inviteLink; // never empty
    qint64 selfAdded = 0;
};

// Reads the guests of an occasion document. Never throws: a part that does not read is empty.
GuestsSection readGuestsSection(const json::object &doc);
