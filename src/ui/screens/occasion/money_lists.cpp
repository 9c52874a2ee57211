/*
 * Turns an occasion's document into choice lists, vendor names, payment lists and the fill of a
 * budget bar. Lists are read through helpers that turn a DocError into an empty list, so one bad
 * part does not stop the rest. The payment lists hold pointers to rows, not copies, so the
 * document must outlive them.
 */
#include "ui/screens/occasion/money_lists.h"

#include "core/i18n/i18n.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows of a list that do not read are left out of the choices.
Rows readableRows(const json::object &doc, std::string_view key) {
    // The error leaves rowsOf itself, so the whole list is dropped here, not a single row.
    try {
        return rowsOf(doc, key);
    } catch (const DocError &) {
        return {};
    }
}

Rows moneyRows(const json::object &doc) {
    try {
        return rowsOf(objOf(doc, "money"), "rows");
    } catch (const DocError &) {
        return {};
    }
}

Rows paymentsWith(const json::object &doc, std::string_view status) {
    Rows out;
    for (const json::object *row : readableRows(doc, "expenses")) {
        const std::optional<std::string_view> s = [&]() -> std::optional<std::string_view> {
            try {
                return optView(*row, "status");
            } catch (const DocError &) {
                return std::nullopt;
            }
        }();
        // An empty optional equals no text, so a row whose status is absent or does not read lands
        // in neither the due nor the paid list.
        if (s == status)
            out.push_back(row);
    }
    return out;
}

// The key a due payment sorts by: its day, "9" when it has none.
QString dueKey(const json::object &row) {
    // Keys compare as text: a day such as "2025-03-01" sorts before "9" because '2' is less than
    // '9', which puts payments without a day last.
    try {
        return optStr(row, "due_date").value_or(QStringLiteral("9"));
    } catch (const DocError &) {
        return QStringLiteral("9");
    }
}

} // namespace

Fields headChoices(const json::object &doc) {
    Fields out;
    for (const json::object *row : moneyRows(doc)) {
        const json::value *head = row->if_contains("head");
        const QString key = jsontext::textOf(head);
        // A linear search keeps the order of first appearance: Food, Decor, Food gives Food,
        // Decor.
        if (std::none_of(out.begin(), out.end(), [&](const auto &entry) { return entry.first == key; }))
            out.emplace_back(key, t(key));
    }
    if (out.empty())
        out.emplace_back(QStringLiteral("Other"), t(QStringLiteral("Other")));
    return out;
}

Fields modeLabels(const json::object &doc) {
    Fields out;
    const json::value *modes = doc.if_contains("modes");
    if (!modes || !modes->is_array())
        return out;
    for (const json::value &mode : modes->get_array()) {
        const QString code = jsontext::textOf(mode);
        // The general rule below would make "Upi" of this code; "cash" becomes "Cash" before
        // translation.
        if (code == QLatin1String("upi"))
            out.emplace_back(code, t(QStringLiteral("UPI")));
        else if (code.isEmpty())
            out.emplace_back(code, QString());
        else
            out.emplace_back(code, t(code.left(1).toUpper() + code.mid(1)));
    }
    return out;
}

Fields vendorChoices(const json::object &doc) {
    // The empty key stands for no vendor and is present even when the list is empty.
    Fields out{{QString(), QStringLiteral("—")}};
    for (const json::object *row : readableRows(doc, "vendors")) {
        try {
            QString label = t(str(*row, "kind"));
            if (const std::optional<QString> name = optStr(*row, "name"))
                label += QStringLiteral(" — ") + *name;
            // The id is read before anything is added, so a vendor that raises DocError leaves no
            // half-made entry.
            out.emplace_back(QString::number(intOf(*row, "id")), label);
        } catch (const DocError &) {
        }
    }
    return out;
}

std::unordered_map<qint64, QString> vendorNames(const json::object &doc) {
    std::unordered_map<qint64, QString> out;
    for (const json::object *row : readableRows(doc, "vendors")) {
        try {
            const std::optional<QString> name = optStr(*row, "name");
            // With two rows of the same id the later one wins. A vendor without a name goes by its
            // kind, untranslated.
            out.insert_or_assign(intOf(*row, "id"), name ? *name : str(*row, "kind"));
        } catch (const DocError &) {
        }
    }
    return out;
}

Rows duePayments(const json::object &doc) {
    Rows due = paymentsWith(doc, "due");
    std::vector<std::pair<QString, const json::object *>> keyed;
    keyed.reserve(due.size());
    for (const json::object *row : due)
        keyed.emplace_back(dueKey(*row), row);
    // The sort is stable, so payments due on the same day keep their order in the document.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    Rows out;
    out.reserve(keyed.size());
    for (const auto &[key, row] : keyed)
        out.push_back(row);
    return out;
}

Rows paidPayments(const json::object &doc) {
    return paymentsWith(doc, "paid");
}

double headBar(const json::object &head) {
    const double planned = numOf(head, "planned");
    // Written as a negation so that NaN is caught along with zero and negative plans, before the
    // division.
    if (!(planned > 0))
        return 0;
    // Planned 200, paid 50 and due 30 give 0.4; paid 250 gives 1.25, held to 1. The NaN test comes
    // first because clamp would pass NaN through.
    const double bar = (numOf(head, "paid") + numOf(head, "due")) / planned;
    return std::isnan(bar) ? 0 : std::clamp(bar, 0.0, 1.0);
}
