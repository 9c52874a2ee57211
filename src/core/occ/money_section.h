#pragma once

#include "core/occ/budget_head.h"
#include "core/occ/gift.h"
#include "core/occ/occasion_vendor.h"
#include "core/occ/payment.h"
#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The service's money totals of an occasion; lenient, 0 when missing or not a number.
struct MoneyTotals {
    double planned = 0, paid = 0, due = 0, left = 0, giftsIn = 0, giftsOut = 0;
};

// The totals alone, for the places that show no more (the header, the Today tab): nothing when
// the document's money does not read; a missing one reads as all 0.
std::optional<MoneyTotals> readMoneyTotals(const json::object &doc);

// The money of an occasion document: the service's totals, the payments still to make and made,
// the budget by head and by person, the gift register, and what the payment forms offer.
struct MoneySection : MoneyTotals {
    // What was planned and used of the money given to one person.
    struct Spender {
        QString who;
        double used = 0;
        double planned = 0;
        bool operator==(const Spender &) const = default;
    };

    bool totalsRead = false;           // the document's money reads (missing reads as all 0)
    std::vector<Payment> duePayments;  // in the order to pay them: by due day as text, undated last
    std::vector<Payment> paidPayments; // in the service's order
    std::vector<BudgetHead> heads;
    std::vector<Spender> people;
    std::vector<Gift> gifts;
    std::vector<OccasionVendor> vendors; // a payment may go to one of them
    QStringList modes;                   // the payment mode codes
};

// Reads the money of an occasion document. Never throws: a part or a row that does not read is
// left out.
MoneySection readMoneySection(const json::object &doc);
