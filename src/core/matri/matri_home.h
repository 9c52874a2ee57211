#pragma once

#include "core/matri/profile_card.h"
#include "core/matri/terms_section.h"
#include "core/util/json_text.h"

#include <QStringList>

#include <optional>
#include <vector>

// What the matrimony home shows beyond its tabs' own records.
struct MatriHome {
    std::optional<qint64> meId;         // the acting profile the service used; none when it names none
    int receivedInterests = 0;          // interests received, for the tab's count
    bool isOwner = false;               // the viewer may open the desk
    qint64 pending = 0;                 // profiles waiting on the desk
    std::vector<ProfileCard> results;   // the search's cards, in order
    std::vector<ProfileCard> shortlist; // the shortlisted cards, in order
    std::vector<TermsSection> terms;
    QStringList tips; // untranslated
    bool operator==(const MatriHome &) const = default;
};

// The cards of a list that read, in order; an entry that is not an object or does not read is
// left out (with a debug line).
std::vector<ProfileCard> readProfileCards(const json::array &cards, const json::object &opts);

// A part that does not read is left out (with a debug line); never throws.
MatriHome readMatriHome(const json::object &doc);
