/*
 * Turns one money row into a budget head, deriving the used sum and the fill level.
 */
#include "core/occ/budget_head.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

#include <algorithm>
#include <cmath>

BudgetHead readBudgetHead(const json::object &row) {
    BudgetHead h;
    h.id = optInt(row, "id");
    h.head = jsontext::textOf(row, "head");
    const double paid = numOf(row, "paid");
    const double due = numOf(row, "due");
    h.used = paid + due;
    h.planned = numOf(row, "planned");
    // Keeps a zero plan out of the division. Paid 30 and due 20 of 200 give 0.25; 300 of 200 stops
    // at 1. NaN is caught first because clamp would pass it on.
    if (h.planned > 0) {
        const double bar = (paid + due) / h.planned;
        h.bar = std::isnan(bar) ? 0 : std::clamp(bar, 0.0, 1.0);
    }
    h.over = isTrue(row, "over");
    return h;
}
