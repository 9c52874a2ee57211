#pragma once

#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/form_dialog.h"

#include <vector>

// The fields of the Money tab's dialogs; the choice lists come from the store's current copy
// of the occasion.
std::vector<FieldSpec> paymentFields(const OccasionRef &occasion);
std::vector<FieldSpec> markPaidFields(const OccasionRef &occasion);
std::vector<FieldSpec> headFields(const OccasionRef &occasion, bool withWho);
std::vector<FieldSpec> giftFields();
