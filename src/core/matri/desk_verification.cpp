#include "core/matri/desk_verification.h"

#include "core/util/data.h"
#include "core/util/text_form.h"

DeskVerification readDeskVerification(const json::object &row) {
    DeskVerification out;
    out.id = textAt(row, "id");
    out.subjectName = textAt(row, "subject_name");
    out.subjectPhone = textAt(row, "subject_phone");
    out.own = textAt(row, "kind") == QLatin1String("self");
    out.requestedBy = textAt(row, "requested_by");
    out.askerName = textAt(row, "asker_name");
    out.created = textAt(row, "created");
    out.status = textAt(row, "status");
    out.statusLabel = textAt(row, "status_label");
    out.result = textAt(row, "result");
    out.resultLabel = textAt(row, "result_label");
    out.fee = textAt(row, "fee");
    out.paid = isTrue(row, "paid");
    out.paidRef = textAt(row, "paid_ref");
    out.verifier = textAt(row, "verifier");
    out.summary = textAt(row, "summary");
    for (const json::object *check : rowsOf(row, "checks"))
        out.checks.push_back({textAt(*check, "key"), textAt(*check, "result")});
    return out;
}

bool isOpen(const DeskVerification &request) {
    return request.status == QLatin1String("requested") || request.status == QLatin1String("in_progress");
}
