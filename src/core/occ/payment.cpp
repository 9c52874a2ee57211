/*
 * Maps one expenses row to a Payment. The vendor is read only as an id; readMoneySection later
 * sets the name from the vendor rows.
 */
#include "core/occ/payment.h"

#include "core/util/data.h"

Payment readPayment(const json::object &row) {
    Payment p;
    p.id = intOf(row, "id");
    p.what = str(row, "what");
    p.head = str(row, "head");
    p.amount = numOf(row, "amount");
    p.status = str(row, "status");
    p.dueDate = optStr(row, "due_date");
    p.paidDate = optStr(row, "paid_date");
    p.paidBy = optStr(row, "paid_by");
    p.mode = optStr(row, "mode");
    p.vendorId = optInt(row, "vendor_id");
    return p;
}
