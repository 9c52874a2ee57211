#pragma once

#include "core/matri/desk_profile.h"
#include "core/matri/desk_verification.h"
#include "core/util/json_text.h"

#include <QString>

#include <vector>

// The owner's desk as one document shows it: the profiles of a segment or the verification
// requests, the verification fee and the counts of the segments.
struct DeskSection {
    std::vector<DeskProfile> profiles;      // "rows"; those that do not read are left out
    std::vector<DeskVerification> requests; // "verifications"; likewise
    QString fee;                            // empty when the fee is told on the phone
    QString pending = QStringLiteral("0");  // profiles waiting for approval
    QString reported = QStringLiteral("0"); // profiles with open reports
    int openRequests = 0;                   // requests that wait for their work
    bool operator==(const DeskSection &) const = default;
};

DeskSection readDeskSection(const json::object &doc);
