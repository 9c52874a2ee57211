#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// One check of a verification request as the owner's desk edits it.
struct DeskCheck {
    QString key;
    QString result; // the value of its result; empty while not checked
    bool operator==(const DeskCheck &) const = default;
};

// A verification request on the owner's desk. Its values are taken in their text form, whatever
// type the document gives them.
struct DeskVerification {
    QString id;
    QString subjectName;
    QString subjectPhone;
    bool own = false; // asked for by the profile's owner ("kind" "self"), else for a matched family
    QString requestedBy;
    QString askerName;
    QString created;
    QString status;
    QString statusLabel;
    QString result;
    QString resultLabel;
    QString fee;
    bool paid = false;
    QString paidRef;
    QString verifier;
    QString summary;
    std::vector<DeskCheck> checks;
    bool operator==(const DeskVerification &) const = default;
};

// Throws DocError when its checks are not a list of objects.
DeskVerification readDeskVerification(const json::object &row);

// Whether the request still waits for its work: asked for, or under way.
bool isOpen(const DeskVerification &request);
