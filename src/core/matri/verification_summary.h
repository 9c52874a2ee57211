#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// A verification in the short list of the My profiles tab: whose, when, its state and result.
struct VerificationSummary {
    qint64 profileId = 0; // the profile it concerns
    QString name;         // of that profile
    bool own = false;     // asked for by the profile's owner ("kind" "self"), else by a matched family
    QString created;
    QString statusLabel;
    QString resultLabel;
    bool operator==(const VerificationSummary &) const = default;
};

// Throws DocError on a value of the wrong type.
VerificationSummary readVerificationSummary(const json::object &row);

// The verifications the user asked for and those done on the user's profiles (the home
// document's "verifications"); a row that does not read is left out.
struct MyVerifications {
    std::vector<VerificationSummary> asked;
    std::vector<VerificationSummary> onMine;
    bool operator==(const MyVerifications &) const = default;
};

MyVerifications readMyVerifications(const json::object &doc);
