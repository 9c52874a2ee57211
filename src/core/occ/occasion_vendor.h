#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One vendor the family works with for the occasion: what and who, the quoted price, the status,
// what was agreed, and once booked the vendor's own portal link with the plan they filled there.
struct OccasionVendor {
    // One resource of the vendor's plan: staff or material, for a function, with who is in charge.
    struct Resource {
        QString item;
        std::optional<QString> qty; // in its text form, a number as written
        std::optional<QString> function;
        std::optional<QString> incharge;
        bool operator==(const Resource &) const = default;
    };
    // The staff, material and safety plan, with how many of the standards the vendor confirmed.
    struct Plan {
        std::vector<Resource> resources;
        QString met;
        QString total;
        QString pct;
        QStringList notMet;
        bool operator==(const Plan &) const = default;
    };

    qint64 id = 0;
    QString kind;
    std::optional<QString> name;
    std::optional<QString> phone;
    double quote = 0; // lenient: a number or its text, else 0
    QString status;
    std::optional<QString> notes;
    std::optional<QString> contract;
    std::optional<QString> portalUrl;
    std::optional<Plan> plan;
    bool operator==(const OccasionVendor &) const = default;
};

// Reads a row of "vendors" (throws DocError for a value of the wrong type, also in its plan).
OccasionVendor readOccasionVendor(const json::object &row);
