/*
 * Reads the user's verifications into two lists that share one row reader. That reader throws on a
 * bad value and readRowsOf drops the row, so one bad entry does not cost the others.
 */
#include "core/matri/verification_summary.h"

#include "core/util/data.h"
#include "core/util/log.h"
#include "core/util/read_rows.h"

VerificationSummary readVerificationSummary(const json::object &row) {
    VerificationSummary out;
    out.profileId = intOf(row, "profile_id");
    out.name = str(row, "name");
    out.own = str(row, "kind") == QLatin1String("self");
    out.created = str(row, "created");
    out.statusLabel = str(row, "status_label");
    out.resultLabel = str(row, "result_label");
    return out;
}

MyVerifications readMyVerifications(const json::object &doc) {
    MyVerifications out;
    const json::value *verifications = doc.if_contains("verifications");
    // Missing and null both mean no verifications and pass silently; another type, such as a list,
    // is logged and also gives two empty lists.
    if (!verifications || !verifications->is_object()) {
        if (verifications && !verifications->is_null())
            qCDebug(lcDoc) << "left out the verifications that are not an object";
        return out;
    }
    const json::object &lists = verifications->get_object();
    out.asked = readRowsOf(lists, "asked", readVerificationSummary, "verification");
    out.onMine = readRowsOf(lists, "on_mine", readVerificationSummary, "verification");
    return out;
}
