#pragma once

#include "core/occ/occasion_details.h"
#include "core/util/data.h"
#include "ui/widgets/form_dialog.h"

#include <QString>

#include <vector>

// What the Details tab shows and asks, read from one occasion document.

// The sizes an occasion can have, key → translated label, in the document's order; a later pair
// with a key seen before is left out.
Fields sizeChoices(const json::object &doc);

// The fields of the change form, in order.
std::vector<FieldSpec> detailsFields(const Fields &sizes);

// The change form's starting values for the occasion's details.
Fields detailsInitial(const OccasionDetails &details, const Fields &sizes);

// The form's answer in the order of its fields (the form gives the drop-downs' values last).
Fields inFieldOrder(const std::vector<FieldSpec> &fields, const Fields &answer);
