#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One payment of the occasion: still to make (status "due") or made ("paid"), what it is for,
// its budget head and sum, and when, by whom and how it was paid.
struct Payment {
    qint64 id = 0;
    QString what;
    QString head;
    double amount = 0; // lenient: a number or its text, else 0
    QString status;    // "due", "paid" or what the service sends
    std::optional<QString> dueDate;
    std::optional<QString> paidDate;
    std::optional<QString> paidBy;
    std::optional<QString> mode;
    std::optional<qint64> vendorId;
    std::optional<QString> vendor; // the vendor's name or kind, when the section knows the vendor
    bool operator==(const Payment &) const = default;

    bool isDue() const { return status == QLatin1String("due"); }
};

// Reads a row of "expenses" (throws DocError for a value of the wrong type). The vendor's name
// is left for the section to fill.
Payment readPayment(const json::object &row);
