#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One check of a verification as the family sees it: what was checked and what came of it.
struct VerificationCheck {
    QString label;
    QString result; // "clear", "issue" or another value
    QString resultLabel;
    bool operator==(const VerificationCheck &) const = default;
};

// A verification request on a profile, as the profile view shows it.
struct Verification {
    QString id; // as the document writes it
    QString created;
    QString status; // "requested", "in_progress", "done", ...
    QString statusLabel;
    QString result; // "cleared", "issues" or another value
    QString resultLabel;
    std::optional<QString> fee; // none until the team has told it
    bool paid = false;
    std::vector<VerificationCheck> checks;
    QString summary;
    QString verifier;
    QString completed;
    bool operator==(const Verification &) const = default;
};

// Throws DocError on a value of the wrong type, a check's included.
Verification readVerification(const json::object &row);
