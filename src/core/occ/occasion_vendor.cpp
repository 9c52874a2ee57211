/*
 * Reads one vendor row with its optional plan. The plan is read as part of the row, so a DocError
 * in one of its resources fails the whole vendor.
 */
#include "core/occ/occasion_vendor.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

namespace {

OccasionVendor::Plan readPlan(const json::object &plan) {
    OccasionVendor::Plan p;
    // The braces fill Resource by position: item, qty, function, incharge.
    for (const json::object *r : rowsOf(plan, "resources"))
        p.resources.push_back(
            {str(*r, "item"), textOrNone(*r, "qty"), optStr(*r, "function"), optStr(*r, "incharge")});
    p.met = jsontext::textOf(plan, "met");
    p.total = jsontext::textOf(plan, "total");
    p.pct = jsontext::textOf(plan, "pct");
    p.notMet = textsOf(plan, "not_met");
    return p;
}

} // namespace

OccasionVendor readOccasionVendor(const json::object &row) {
    OccasionVendor v;
    v.id = intOf(row, "id");
    v.kind = str(row, "kind");
    v.name = optStr(row, "name");
    v.phone = optStr(row, "phone");
    v.quote = numOf(row, "quote");
    v.status = str(row, "status");
    v.notes = optStr(row, "notes");
    v.contract = optStr(row, "contract");
    v.portalUrl = optStr(row, "portal_url");
    // Asks for the value first because objOf reads a missing section as an empty object, which
    // would give a vendor without a plan an empty one instead of none.
    if (valueOf(row, "plan"))
        v.plan = readPlan(objOf(row, "plan"));
    return v;
}
