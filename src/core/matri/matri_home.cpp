#include "core/matri/matri_home.h"

#include "core/util/data.h"
#include "core/util/read_rows.h"

namespace {

// The list under a key, none when it does not read.
json::array listOr(const json::object &doc, std::string_view key, std::string_view what) {
    return readRow(
               doc, [key](const json::object &d) { return listOf(d, key); }, what)
        .value_or(json::array());
}

} // namespace

std::vector<ProfileCard> readProfileCards(const json::array &cards, const json::object &opts) {
    std::vector<ProfileCard> out;
    for (const json::value &value : cards) {
        if (!value.is_object())
            continue;
        if (std::optional<ProfileCard> card = readRow(
                value.get_object(), [&opts](const json::object &row) { return readProfileCard(row, opts); },
                "profile card"))
            out.push_back(std::move(*card));
    }
    return out;
}

MatriHome readMatriHome(const json::object &doc) {
    MatriHome out;
    out.meId = readRow(
                   doc, [](const json::object &d) { return optInt(d, "me_id"); }, "acting profile")
                   .value_or(std::nullopt);
    out.receivedInterests =
        readRow(
            doc, [](const json::object &d) { return int(rowsOf(objOf(d, "interests"), "got").size()); },
            "list of received interests")
            .value_or(0);
    out.isOwner = isTrue(doc, "is_owner");
    out.pending = qint64(numOf(doc, "pending"));
    const json::object opts =
        readRow(
            doc, [](const json::object &d) { return objOf(d, "options"); }, "list of options")
            .value_or(json::object());
    out.results = readProfileCards(listOr(doc, "results", "list of results"), opts);
    out.shortlist = readProfileCards(listOr(doc, "shortlist", "shortlist"), opts);
    out.terms = readTermsSections(opts.if_contains("terms"));
    out.tips = readRow(
                   opts, [](const json::object &o) { return textsOf(o, "tips"); }, "list of tips")
                   .value_or(QStringList());
    return out;
}
