#pragma once

#include "core/occ/member.h"
#include "core/occ/work_share.h"
#include "core/util/json_text.h"

#include <QString>

#include <vector>

// The team of an occasion document: its members, the work split by person and what is given to
// no one yet.
struct TeamSection {
    // How much is given to no one yet.
    struct Loose {
        qint64 tasks = 0, steps = 0, items = 0, heads = 0;
        bool operator==(const Loose &) const = default;
    };

    std::vector<Member> members;
    qint64 listed = 0; // rows in the team list, also those that do not read
    std::vector<WorkShare> people;
    Loose loose;
    QString title; // the occasion's, named when a member is sent their duty card
};

// Reads the team of an occasion document. Never throws: a part or a row that does not read is
// left out (the loose counts as a whole).
TeamSection readTeamSection(const json::object &doc);
