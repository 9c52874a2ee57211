#pragma once

#include "core/api/api.h"
#include "core/occ/budget_head.h"
#include "core/occ/occasion_vendor.h"

#include <QString>
#include <QStringList>

#include <vector>

// The choice lists of the Money tab's dialogs, made from the occasion's records.

// The budget heads to choose from: one per head in row order (equal heads once), "Other"
// when there is none. Key: the head as stored; label: its translation.
Fields headChoices(const std::vector<BudgetHead> &heads);
// The payment modes to choose from: the code, and its label ("UPI" for "upi", else the code
// with its first letter upper-cased, translated).
Fields modeLabels(const QStringList &modes);
// The vendors a payment may go to: "—" (none) first, then each vendor as its kind and name.
Fields vendorChoices(const std::vector<OccasionVendor> &vendors);
