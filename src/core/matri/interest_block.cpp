#include "core/matri/interest_block.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

namespace {

bool statusIs(const json::object &rel, std::string_view part, const char *status) {
    const json::value *v = rel.if_contains(part);
    return v && v->is_object() && str(v->get_object(), "status") == QLatin1String(status);
}

} // namespace

InterestBlock interestBlock(const json::object &doc) {
    if (!valueOf(doc, "me_id"))
        return InterestBlock::PublishFirst;
    const json::object &rel = objOf(doc, "rel");
    if (isTrue(rel, "mutual"))
        return InterestBlock::Matched;
    if (statusIs(rel, "got", "sent"))
        return InterestBlock::Received;
    if (statusIs(rel, "sent", "sent"))
        return InterestBlock::Waiting;
    if (statusIs(rel, "sent", "declined"))
        return InterestBlock::Declined;
    return InterestBlock::CanSend;
}

QString endMatchId(const json::object &rel) {
    const bool sentAccepted = statusIs(rel, "sent", "accepted");
    return jsontext::textOf(objOf(rel, sentAccepted ? "sent" : "got"), "id");
}
