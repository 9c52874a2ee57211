#include "core/occ/reply_summary.h"

#include "core/util/read_rows.h"

namespace {

qint64 intOr(const json::object &o, std::string_view key, qint64 missing) {
    try {
        return optInt(o, key).value_or(missing);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "a reply count that does not read:" << e.what();
        return missing;
    }
}

// A list of {name, people}-like rows, the name under key.
std::vector<ReplySummary::Count> counts(const json::object &summary, std::string_view list,
                                        std::string_view key) {
    return readRowsOf(
        summary, list,
        [key](const json::object &row) {
            return ReplySummary::Count{str(row, key), intOf(row, "people")};
        },
        "reply count");
}

} // namespace

ReplySummary readReplySummary(const json::object &summary, qint64 guests) {
    ReplySummary s;
    s.replied = intOr(summary, "replied", 0);
    s.invited = intOr(summary, "invited", guests);
    s.yes = intOr(summary, "yes", 0);
    s.maybe = intOr(summary, "maybe", 0);
    s.no = intOr(summary, "no", 0);
    s.rooms = intOr(summary, "rooms", 0);
    s.perFunction = counts(summary, "per_function", "name");
    s.food = counts(summary, "food", "food");
    s.arrivals = readRowsOf(
        summary, "arrivals",
        [](const json::object &row) {
            return ReplySummary::Arrival{str(row, "name"), intOf(row, "people"), str(row, "arrival")};
        },
        "arrival");
    s.messages = readRowsOf(
        summary, "messages",
        [](const json::object &row) {
            return ReplySummary::Message{str(row, "name"), str(row, "message")};
        },
        "reply message");
    return s;
}
