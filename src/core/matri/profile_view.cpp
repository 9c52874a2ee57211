#include "core/matri/profile_view.h"

#include "core/util/data.h"
#include "core/util/option_list.h"
#include "core/util/read_rows.h"

ProfileRelation readProfileRelation(const json::object &doc) {
    const json::object &rel = objOf(doc, "rel");
    ProfileRelation out;
    out.block = interestBlock(doc);
    out.mutual = isTrue(rel, "mutual");
    switch (out.block) {
    case InterestBlock::Matched:
        out.endMatchId = endMatchId(rel);
        break;
    case InterestBlock::Received: {
        const json::object &got = objOf(rel, "got");
        out.receivedNote = str(got, "note");
        out.receivedId = jsontext::textOf(got, "id");
        break;
    }
    case InterestBlock::Waiting:
        out.sentId = jsontext::textOf(objOf(rel, "sent"), "id");
        break;
    default:
        break;
    }
    return out;
}

ProfileView readProfileView(const json::object &doc) {
    ProfileView out;
    out.name = readRow(
        doc, [](const json::object &d) { return str(objOf(d, "card"), "name"); }, "profile name");
    out.own = isTrue(doc, "own");
    out.meId = textOrNone(doc, "me_id");
    out.meLive = isTrue(doc, "me_live");
    out.shared = readRow(
                     doc,
                     [](const json::object &d) -> std::optional<SharedDetails> {
                         const json::object &card = objOf(d, "card");
                         if (!isTrue(card, "opened"))
                             return std::nullopt;
                         return readSharedDetails(card);
                     },
                     "shared details")
                     .value_or(std::nullopt);
    out.shortlisted =
        readRow(
            doc, [](const json::object &d) { return isTrue(objOf(d, "rel"), "short"); }, "profile relation")
            .value_or(false);
    out.fee = textOrNone(doc, "fee");
    out.reportReasons = readRow(
                            doc,
                            [](const json::object &d) {
                                return optionList(objOf(d, "options"), "report_reasons", {.translate = true});
                            },
                            "list of report reasons")
                            .value_or(Fields{});
    out.relation = readRow(doc, readProfileRelation, "profile relation");
    out.tips = readRow(
                   doc, [](const json::object &d) { return textsOf(d, "tips"); }, "list of tips")
                   .value_or(QStringList());
    return out;
}
