#pragma once

#include "core/util/json_text.h"

#include <QString>

// The medical and physical history of a profile. Labels of option values are untranslated;
// empty when the lists do not name the value.
struct MedicalHistory {
    QString illnessLabel;
    QString disabilityLabel;
    QString openToConditionLabel;
    bool opened = false;   // both sides accepted: the details show
    bool declared = false; // a condition is declared
    QString note;
    bool operator==(const MedicalHistory &) const = default;
};

// Reads the medical history from a profile page's document (its "card" and "options"); throws
// DocError on a value of the wrong type.
MedicalHistory readMedicalHistory(const json::object &doc);
