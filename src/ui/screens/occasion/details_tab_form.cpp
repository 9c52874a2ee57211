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

Fields detailsInitial(const json::object &occasion, const Fields &sizes) {
    const json::object &people = objOf(occasion, "people");
    QString size = jsontext::textOf(occasion, "size");
    const bool offered =
        std::any_of(sizes.begin(), sizes.end(), [&](const auto &c) { return c.first == size; });
    if (!offered)
        size = sizes.empty() ? QString() : sizes.front().first;
    return {{QStringLiteral("title"), jsontext::textOf(occasion, "title")},
            {QStringLiteral("person1"), jsontext::textOf(people, "person1")},
            {QStringLiteral("person2"), jsontext::textOf(people, "person2")},
            {QStringLiteral("main_date"), jsontext::textOf(occasion, "main_date")},
            {QStringLiteral("move"), QStringLiteral("1")},
            {QStringLiteral("city"), jsontext::textOf(occasion, "city")},
            {QStringLiteral("size"), size},
            {QStringLiteral("guests"), jsontext::textOf(occasion, "guests_est")},
            {QStringLiteral("budget"), wholeNumberText(numOf(occasion, "budget"))},
            {QStringLiteral("resplit"), QStringLiteral("1")},
            {QStringLiteral("client"), jsontext::textOf(people, "client")},
            {QStringLiteral("status"), jsontext::textOf(occasion, "status")},
            {QStringLiteral("notes"), jsontext::textOf(occasion, "notes")}};
}

Fields inFieldOrder(const std::vector<FieldSpec> &fields, const Fields &answer) {
    Fields ordered;
    for (const FieldSpec &field : fields)
        for (const auto &pair : answer)
            if (pair.first == field.key)
                ordered.push_back(pair);
    return ordered;
}
