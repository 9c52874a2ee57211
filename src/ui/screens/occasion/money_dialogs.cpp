/*
 * Builds the field lists for the forms that add a payment, mark one paid, add a budget head and
 * enter a gift. The payment and mark-paid forms first read the money section from the store's
 * current document, so their choices are as fresh as the moment the form is asked for. Small
 * builders hold the fields that more than one form uses, which keeps their keys and labels the
 * same across forms.
 */
#include "ui/screens/occasion/money_dialogs.h"

#include "core/i18n/i18n.h"
#include "core/occ/money_section.h"
#include "core/store/events_store.h"
#include "ui/screens/occasion/money_lists.h"

namespace {

// The money of the occasion as the store holds it now.
MoneySection moneyNow(const OccasionRef &occasion) {
    static const json::object none;
    // Without a store, or without a copy in it, the empty object is read instead, so callers need
    // no null check of their own.
    const json::object *doc = occasion.store() ? occasion.store()->occasion(occasion.id()) : nullptr;
    return readMoneySection(doc ? *doc : none);
}

// Takes a section already read, so that a form with several choice lists reads the document once.
FieldSpec modeField(const MoneySection &money) {
    return {.key = QStringLiteral("mode"),
            .label = t(QStringLiteral("Mode")),
            .options = modeLabels(money.modes)};
}

FieldSpec paidByField(const OccasionRef &occasion) {
    return {.key = QStringLiteral("paid_by"),
            .label = t(QStringLiteral("Paid by (family member)")),
            .suggest = occasion.sug("who")};
}

// A payment must have an amount; a gift may go without one, as it can be an item instead.
FieldSpec rupeesField(bool required) {
    return {
        .key = QStringLiteral("amount"), .label = QStringLiteral("₹"), .number = true, .required = required};
}

} // namespace

std::vector<FieldSpec> paymentFields(const OccasionRef &occasion) {
    // Heads, modes and vendors below all come from this one reading, so the three lists agree with
    // each other. The due date is not required, even for status "due".
    const MoneySection money = moneyNow(occasion);
    return {
        {.key = QStringLiteral("what"), .label = t(QStringLiteral("For what")), .required = true},
        rupeesField(true),
        {.key = QStringLiteral("head"),
         .label = t(QStringLiteral("Budget head")),
         .options = headChoices(money.heads)},
        {.key = QStringLiteral("status"),
         .label = t(QStringLiteral("Status")),
         .options = Fields{{QStringLiteral("paid"), t(QStringLiteral("Paid now"))},
                           {QStringLiteral("due"), t(QStringLiteral("To pay later (due)"))}}},
        {.key = QStringLiteral("due_date"), .label = t(QStringLiteral("Due date")), .date = true},
        modeField(money),
        paidByField(occasion),
        {.key = QStringLiteral("vendor_id"),
         .label = t(QStringLiteral("Vendor (optional)")),
         .options = vendorChoices(money.vendors)},
    };
}

std::vector<FieldSpec> markPaidFields(const OccasionRef &occasion) {
    return {modeField(moneyNow(occasion)), paidByField(occasion)};
}

std::vector<FieldSpec> headFields(const OccasionRef &occasion, bool withWho) {
    std::vector<FieldSpec> fields{
        {.key = QStringLiteral("head"), .label = t(QStringLiteral("Head")), .required = true},
        {.key = QStringLiteral("planned"),
         .label = t(QStringLiteral("Planned")),
         .number = true,
         .required = true}};
    // Added last, so the first two fields stand in the same order with or without it.
    if (withWho)
        fields.push_back({.key = QStringLiteral("who"),
                          .label = t(QStringLiteral("Who manages it")),
                          .suggest = occasion.sug("who")});
    return fields;
}

std::vector<FieldSpec> giftFields() {
    return {{.key = QStringLiteral("direction"),
             .label = t(QStringLiteral("Status")),
             .options = Fields{{QStringLiteral("in"), t(QStringLiteral("Received"))},
                               {QStringLiteral("out"), t(QStringLiteral("Given"))}}},
            {.key = QStringLiteral("name"), .label = t(QStringLiteral("Name")), .required = true},
            {.key = QStringLiteral("relation"), .label = t(QStringLiteral("Relation / village"))},
            rupeesField(false),
            {.key = QStringLiteral("item"), .label = t(QStringLiteral("Item (if any)"))},
            {.key = QStringLiteral("at_function"), .label = t(QStringLiteral("At which function"))}};
}
