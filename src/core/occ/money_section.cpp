/*
 * Builds the money figures of an occasion from several sections of its document. Totals, heads and
 * spenders come from the money section; managers are then joined onto the heads from the budget
 * entries, and vendor names onto the payments. The vendors must be read before the payments are
 * split by status, because paymentsWith looks the names up in them.
 */
#include "core/occ/money_section.h"

#include "core/util/read_part.h"
#include "core/util/read_rows.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The budget entries' managers by the entry's id; the first entry with an id counts.
std::unordered_map<qint64, QString> managers(const json::object &doc) {
    std::unordered_map<qint64, QString> out;
    const auto entries = readRowsOf(
        doc, "budget",
        [](const json::object &row) {
            // The id stays optional so that an entry without one can be skipped below; an entry
            // without a who still takes its id, with an empty text as manager.
            return std::pair(optInt(row, "id"), optStr(row, "who").value_or(QString()));
        },
        "budget entry");
    for (const auto &[id, who] : entries)
        if (id)
            out.emplace(*id, who);
    return out;
}

// The payments with a status, vendors named by their name, else their kind.
std::vector<Payment> paymentsWith(const std::vector<Payment> &payments, const QString &status,
                                  const std::vector<OccasionVendor> &vendors) {
    std::vector<Payment> out;
    for (const Payment &payment : payments) {
        if (payment.status != status)
            continue;
        // Changes the copy in the result, so the same payments list can be filtered again for the
        // other status.
        Payment &p = out.emplace_back(payment);
        // A payment without a vendor id matches no row, since an empty optional never equals a
        // number, and keeps the vendor it was read with.
        const auto vendor = std::find_if(vendors.rbegin(), vendors.rend(), [&p](const OccasionVendor &v) {
            return p.vendorId == v.id;
        }); // a later row with the same id wins
        if (vendor != vendors.rend())
            p.vendor = vendor->name.value_or(vendor->kind);
    }
    return out;
}

// The payments still to make by due day as text, a missing day after every day.
void sortDue(std::vector<Payment> &due) {
    const auto key = [](const Payment &p) { return p.dueDate.value_or(QStringLiteral("9")); };
    // The stable sort keeps payments due on the same day in the document's order.
    std::stable_sort(due.begin(), due.end(),
                     [&key](const Payment &a, const Payment &b) { return key(a) < key(b); });
}

const json::object *moneyOf(const json::object &doc) {
    // Passes an address so that a section that does not read can come back as null, while a
    // missing one is still an empty object. The pointer leads into doc and is good only as long as
    // doc is.
    return readPart([&] { return &objOf(doc, "money"); }, "the money");
}

MoneyTotals totalsOf(const json::object &money) {
    // Filled by position, so the order must match the fields of MoneyTotals; all are doubles, and
    // a swapped pair would still compile.
    return {numOf(money, "planned"), numOf(money, "paid"),     numOf(money, "due"),
            numOf(money, "left"),    numOf(money, "gifts_in"), numOf(money, "gifts_out")};
}

void readMoney(const json::object &money, MoneySection &s) {
    // Assigns only the base part, leaving totalsRead and the lists as they are.
    static_cast<MoneyTotals &>(s) = totalsOf(money);
    s.heads = readRowsOf(money, "rows", readBudgetHead, "budget head");
    s.people = readRowsOf(
        money, "by_who",
        [](const json::object &row) {
            return MoneySection::Spender{str(row, "who"), numOf(row, "used"), numOf(row, "planned")};
        },
        "person's budget");
}

} // namespace

std::optional<MoneyTotals> readMoneyTotals(const json::object &doc) {
    if (const json::object *money = moneyOf(doc))
        return totalsOf(*money);
    return std::nullopt;
}

MoneySection readMoneySection(const json::object &doc) {
    static const json::object none;
    MoneySection s;
    const json::object *money = moneyOf(doc);
    s.totalsRead = money != nullptr;
    // With no readable money the empty object gives totals of 0 and empty lists; totalsRead is
    // what tells this from real zeros.
    readMoney(money ? *money : none, s);
    const auto byId = managers(doc);
    // A head without an id, or with one no budget entry has, keeps the manager it was read with.
    for (BudgetHead &head : s.heads)
        if (const auto it = head.id ? byId.find(*head.id) : byId.end(); it != byId.end())
            head.manager = it->second;
    s.vendors = readRowsOf(doc, "vendors", readOccasionVendor, "vendor");
    const std::vector<Payment> payments = readRowsOf(doc, "expenses", readPayment, "payment");
    s.duePayments = paymentsWith(payments, QStringLiteral("due"), s.vendors);
    sortDue(s.duePayments);
    s.paidPayments = paymentsWith(payments, QStringLiteral("paid"), s.vendors);
    s.gifts = readRowsOf(doc, "gifts", readGift, "gift");
    s.modes = readPart([&] { return textsOf(doc, "modes"); }, "the payment modes");
    return s;
}
