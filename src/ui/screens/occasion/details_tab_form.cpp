/*
 * Builds the change form for an occasion's details: the fields it asks, the values it starts with
 * and the order its answer is put in. The three are tied together by the field keys alone, so a
 * key changed in detailsFields() must change in detailsInitial() too. Both take the same list of
 * sizes, which lets the starting size be one that the form offers.
 */
#include "ui/screens/occasion/details_tab_form.h"

#include "core/i18n/i18n.h"
#include "core/util/option_list.h"
#include "core/util/whole_number.h"

#include <algorithm>

namespace {

// The two entries of a yes/no question: "1" for yes, the empty text for no.
Fields yesNo() {
    return {{QStringLiteral("1"), t(QStringLiteral("Yes"))}, {QString(), t(QStringLiteral("No"))}};
}

Fields statuses() {
    return {{QStringLiteral("planning"), t(QStringLiteral("Planning"))},
            {QStringLiteral("done"), t(QStringLiteral("Done"))},
            {QStringLiteral("cancelled"), t(QStringLiteral("Cancelled"))}};
}

// The key is read as Latin-1 but the label as UTF-8, because labels such as the budget's hold a
// rupee sign. The label is translated here, so a list of fields keeps the language it was built
// in.
FieldSpec text(const char *key, const char *label) {
    return {.key = QString::fromLatin1(key), .label = t(QString::fromUtf8(label))};
}

FieldSpec choice(const char *key, const char *label, Fields options) {
    return {.key = QString::fromLatin1(key),
            .label = t(QString::fromUtf8(label)),
            .required = true,
            .options = std::move(options)};
}

} // namespace

Fields sizeChoices(const json::object &doc) {
    return optionList(doc, "sizes", {.translate = true, .distinct = true});
}

std::vector<FieldSpec> detailsFields(const Fields &sizes) {
    FieldSpec title = text("title", N_("Name of this occasion"));
    title.required = true;
    FieldSpec day = text("main_date", N_("The main day"));
    day.date = true;
    FieldSpec guests = text("guests", N_("Guests (about)"));
    guests.number = true;
    FieldSpec budget = text("budget", N_("Total budget (₹)"));
    budget.number = true;
    FieldSpec notes = text("notes", N_("Notes"));
    notes.multiline = true;
    return {title,
            text("person1", N_("Whose occasion (name)")),
            text("person2", N_("Second person (if any)")),
            day,
            choice("move", N_("If the day changes, move every task and function with it"), yesNo()),
            text("city", N_("City / place")),
            choice("size", N_("How big?"), sizes),
            guests,
            budget,
            choice("resplit", N_("If the budget changes, change every head in the same proportion"), yesNo()),
            text("client", N_("Client (event planners)")),
            choice("status", N_("Status"), statuses()),
            notes};
}

Fields detailsInitial(const OccasionDetails &details, const Fields &sizes) {
    QString size = details.size;
    const bool offered =
        std::any_of(sizes.begin(), sizes.end(), [&](const auto &c) { return c.first == size; });
    // A saved size that is not among the choices gives way to the first one: with choices small
    // and big, a saved "huge" starts the form at small. With no choices at all the value is empty.
    if (!offered)
        size = sizes.empty() ? QString() : sizes.front().first;
    return {{QStringLiteral("title"), details.title},
            {QStringLiteral("person1"), details.person1.value_or(QString())},
            {QStringLiteral("person2"), details.person2.value_or(QString())},
            {QStringLiteral("main_date"), details.mainDate.value_or(QString())},
            {QStringLiteral("move"), QStringLiteral("1")},
            {QStringLiteral("city"), details.city},
            {QStringLiteral("size"), size},
            {QStringLiteral("guests"), details.guestsEst},
            {QStringLiteral("budget"), wholeNumberText(details.budget)},
            {QStringLiteral("resplit"), QStringLiteral("1")},
            {QStringLiteral("client"), details.client.value_or(QString())},
            {QStringLiteral("status"), details.status},
            {QStringLiteral("notes"), details.notes}};
}

// Goes through the answer once per field, so fields title, move, city and an answer of title,
// city, move give title, move, city. A pair whose key belongs to no field is dropped, and a field
// without an answer adds nothing.
Fields inFieldOrder(const std::vector<FieldSpec> &fields, const Fields &answer) {
    Fields ordered;
    for (const FieldSpec &field : fields)
        for (const auto &pair : answer)
            if (pair.first == field.key)
                ordered.push_back(pair);
    return ordered;
}
