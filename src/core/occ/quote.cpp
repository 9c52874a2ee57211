#include "core/occ/quote.h"

#include "core/util/data.h"

Quote readQuote(const json::object &row) {
    Quote q;
    q.id = intOf(row, "id");
    q.need = str(row, "kind");
    q.vendor = str(row, "vendor");
    q.fromDirectory = valueOf(row, "dir_id") != nullptr;
    q.phone = optStr(row, "phone");
    q.covers = optStr(row, "covers");
    q.amount = numOf(row, "amount");
    q.status = str(row, "status");
    return q;
}
