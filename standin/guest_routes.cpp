#include "standin/routes.h"
#include "standin/row_edit.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <map>
#include <vector>

namespace standin {

using namespace rowedit;

namespace {

const QString kLinkBase = QStringLiteral("https://events.keldra.in/r/");
const QString kOpenBase = QStringLiteral("https://events.keldra.in/i/");

QString newKey() {
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

qint64 peopleOf(const json::object &guest) {
    const auto *v = guest.if_contains("people");
    return v && v->is_int64() ? v->get_int64() : 1;
}

// Sums of people by a text of the replied guests, in the order first met.
json::array sumsBy(const std::vector<const json::object *> &replied, std::string_view key, const char *name) {
    std::vector<std::pair<QString, qint64>> sums;
    for (const json::object *g : replied) {
        const QString value = textAt(*g, key);
        if (value.isEmpty())
            continue;
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto &s) { return s.first == value; });
        if (it == sums.end())
            it = sums.insert(sums.end(), {value, 0});
        it->second += peopleOf(*g);
    }
    json::array out;
    for (const auto &[value, people] : sums)
        out.push_back(json::object{{name, js(value)}, {"people", people}});
    return out;
}

// Works the reply summary out again from the guest list; the people per function, which the
// reply pages gather, stay as they are.
void workOutReplies(json::object &doc) {
    std::vector<const json::object *> replied;
    qint64 yes = 0, maybe = 0, no = 0, rooms = 0, selfAdded = 0, invited = 0;
    json::array arrivals, messages;
    for (const auto &v : rows(doc, "guests")) {
        const json::object &g = v.get_object();
        ++invited;
        const QString rsvp = textAt(g, "rsvp");
        yes += rsvp == QLatin1String("yes") ? peopleOf(g) : 0;
        maybe += rsvp == QLatin1String("maybe") ? peopleOf(g) : 0;
        no += rsvp == QLatin1String("no") ? peopleOf(g) : 0;
        selfAdded += g.contains("self_added") && g.at("self_added") == true;
        if (!g.contains("reply_at") || g.at("reply_at").is_null())
            continue;
        replied.push_back(&g);
        rooms += g.contains("stay") && g.at("stay") == true ? peopleOf(g) : 0;
        if (!textAt(g, "arrival").isEmpty())
            arrivals.push_back(
                json::object{{"name", g.at("name")}, {"people", peopleOf(g)}, {"arrival", g.at("arrival")}});
        if (!textAt(g, "message").isEmpty())
            messages.push_back(json::object{{"name", g.at("name")}, {"message", g.at("message")}});
    }
    json::value &section = doc["rsvp_summary"];
    if (!section.is_object())
        section = json::object();
    json::object &summary = section.get_object();
    summary["replied"] = qint64(replied.size());
    summary["invited"] = invited;
    summary["yes"] = yes;
    summary["maybe"] = maybe;
    summary["no"] = no;
    if (!summary.contains("per_function"))
        summary["per_function"] = json::array();
    summary["food"] = sumsBy(replied, "food", "food");
    summary["rooms"] = rooms;
    summary["arrivals"] = std::move(arrivals);
    summary["messages"] = std::move(messages);
    summary["self_added"] = selfAdded;
}

json::object newGuest(Service &s, const QString &name, const QString &phone, const QString &people,
                      const QString &side, const QString &group, const QString &rsvp, bool stay) {
    const json::value count = number(people.isEmpty() ? QStringLiteral("1") : people);
    return json::object{{"id", nextId(s, "guests")},
                        {"name", js(name)},
                        {"phone", phone.isEmpty() ? json::value(nullptr) : json::value(js(phone))},
                        {"people", count.is_int64() && count.get_int64() > 0 ? count : json::value(1)},
                        {"side", side.isEmpty() ? json::value(nullptr) : json::value(js(side))},
                        {"grp", group.isEmpty() ? json::value(nullptr) : json::value(js(group))},
                        {"rsvp", js(rsvp.isEmpty() ? QStringLiteral("invited") : rsvp)},
                        {"stay", stay},
                        {"self_added", false},
                        {"rsvp_url", js(kLinkBase + newKey())},
                        {"reply_at", nullptr},
                        {"reply_at_ist", nullptr},
                        {"food", nullptr},
                        {"arrival", nullptr},
                        {"message", nullptr}};
}

// One guest per line: name, phone, people, side, group; lines without a name are skipped.
qint64 addList(Service &s, json::object &doc, const QString &text) {
    qint64 added = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QStringList parts = line.split(QLatin1Char(','));
        for (QString &part : parts)
            part = part.trimmed();
        while (parts.size() < 5)
            parts << QString();
        if (parts[0].isEmpty())
            continue;
        rows(doc, "guests")
            .push_back(newGuest(s, parts[0], parts[1], parts[2], parts[3], parts[4], {}, false));
        ++added;
    }
    return added;
}

Reply guestAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    const auto field = [&req](const char *name) { return req.field(QString::fromLatin1(name)).trimmed(); };
    if (act == QLatin1String("add")) {
        if (field("name").isEmpty())
            return refused("Give the name.");
        rows(doc, "guests")
            .push_back(newGuest(s, field("name"), field("phone"), field("people"), field("side"),
                                field("grp"), field("rsvp"), !field("stay").isEmpty()));
        return Reply::ok();
    }
    if (act == QLatin1String("bulk")) {
        if (addList(s, doc, req.field(QStringLiteral("bulk"))) == 0)
            return refused("No names found in the list.");
        return Reply::ok();
    }
    const qint64 gid = field("gid").toLongLong();
    json::object *guest = rowById(doc, "guests", gid);
    if (!guest)
        return refused("No such guest.");
    if (act == QLatin1String("rsvp"))
        (*guest)["rsvp"] = js(field("rsvp").isEmpty() ? QStringLiteral("invited") : field("rsvp"));
    else if (act == QLatin1String("delete"))
        removeId(doc, "guests", gid);
    return Reply::ok();
}

Reply linkAction(json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("off"))
        doc["invite_url"] = nullptr;
    else if (act == QLatin1String("make") || act == QLatin1String("new"))
        doc["invite_url"] = js(kOpenBase + newKey());
    return Reply::ok();
}

} // namespace

// The Guests tab's actions: the guest list, replies and the open invitation link.
void installGuestRoutes(Service &s) {
    for (const qint64 id : s.occasionIds())
        if (json::object *doc = s.occasion(id); doc && doc->contains("guests"))
            workOutReplies(*doc);
    onOccasion(
        s, QStringLiteral("guest"),
        [&s](json::object &doc, const Request &req) { return guestAction(s, doc, req); }, workOutReplies);
    onOccasion(s, QStringLiteral("invite-link"), linkAction, [](json::object &) {});
}

} // namespace standin
