#pragma once

#include "core/api/api.h"
#include "core/util/data.h"

#include <QString>

#include <unordered_map>

// What the Money tab works out of the occasion document itself: the choice lists of its
// dialogs, the order of the payments still to make and the bar of a budget head. Everything
// else it shows is the service's figures as they are.

// The budget heads to choose from: one per head in row order (equal heads once), "Other"
// when there is none. Key: the head as stored; label: its translation.
Fields headChoices(const json::object &doc);
// The payment modes to choose from: the code, and its label ("UPI" for "upi", else the code
// with its first letter upper-cased, translated).
Fields modeLabels(const json::object &doc);
// The vendors a payment may go to: "—" (none) first, then each vendor as its kind and name.
Fields vendorChoices(const json::object &doc);
// The name of each vendor by id, or its kind when it has no name.
std::unordered_map<qint64, QString> vendorNames(const json::object &doc);

// The payments still to make (status "due"), in the order to pay them: by due day as text, a
// missing day after every day.
Rows duePayments(const json::object &doc);
// The payments made (status "paid"), in the service's order.
Rows paidPayments(const json::object &doc);

// How full a head is: (paid + due) / planned within 0..1; 0 when nothing is planned.
double headBar(const json::object &head);
