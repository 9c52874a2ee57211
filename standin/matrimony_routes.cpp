#include "standin/accounts.h"
#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <set>

namespace standin {

namespace {

QString qs(const json::value *v) {
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()));
    return QString::fromStdString(json::serialize(*v));
}

QString textAt(const json::object &o, std::string_view key) {
    return qs(o.if_contains(key));
}

qint64 idAt(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v && v->is_int64() ? v->get_int64() : 0;
}

bool flagAt(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

// The matrimony of the demo: the user's two profiles and a dozen of other families, with the
// interests, shortlist, blocks and verification requests between them, changed by the actions.
struct Matrimony {
    json::array profiles;
    json::array interests;                         // {iid, from, to, status, note}
    std::set<std::pair<qint64, qint64>> shortlist; // (acting, profile)
    std::set<std::pair<qint64, qint64>> blocked;   // (acting, profile)
    json::array biodata;
    json::array verifications; // records with "profile_id", "asker" and "kind"
    json::object options;
    json::value fee;
    json::value milan;
    qint64 nextId = 900;

    json::object *profile(qint64 id) {
        for (json::value &p : profiles)
            if (p.is_object() && idAt(p.get_object(), "id") == id)
                return &p.get_object();
        return nullptr;
    }
    std::vector<json::object *> own() {
        std::vector<json::object *> out;
        for (json::value &p : profiles)
            if (p.is_object() && flagAt(p.get_object(), "own"))
                out.push_back(&p.get_object());
        return out;
    }
    json::object *interest(qint64 iid) {
        for (json::value &i : interests)
            if (idAt(i.get_object(), "iid") == iid)
                return &i.get_object();
        return nullptr;
    }
    // The interest between two profiles in one direction that is not over, if any.
    json::object *between(qint64 from, qint64 to) {
        for (json::value &i : interests) {
            json::object &o = i.get_object();
            const QString status = textAt(o, "status");
            if (idAt(o, "from") == from && idAt(o, "to") == to && status != QLatin1String("withdrawn") &&
                status != QLatin1String("ended"))
                return &o;
        }
        return nullptr;
    }
};

QString queryText(const Request &req, const QString &name);

// The acting profile of a request: the own profile named by "as" (query or form), else the
// first own profile; none when the user has no profile.
std::optional<qint64> actingOf(Matrimony &m, const Request &req) {
    QString as = queryText(req, QStringLiteral("as"));
    if (as.isEmpty())
        as = req.field(QStringLiteral("as"));
    const std::vector<json::object *> own = m.own();
    for (json::object *p : own)
        if (QString::number(idAt(*p, "id")) == as)
            return idAt(*p, "id");
    if (own.empty())
        return std::nullopt;
    return idAt(*own.front(), "id");
}

const char *kShortKeys[] = {"id",        "name",    "photo",      "photo_later", "gender", "verified",
                            "age",       "height",  "city",       "education",   "job",    "religion",
                            "community", "marital", "court_case", "clean"};

json::object shortCard(const Service &s, const json::object &p) {
    json::object card;
    for (const char *key : kShortKeys)
        if (const json::value *v = p.if_contains(key))
            card[key] = *v;
    if (const json::value *photo = card.if_contains("photo"); photo && photo->is_string())
        card["photo"] = s.origin().toStdString() + std::string(photo->get_string());
    return card;
}

// A query value decoded as a form encodes it: "+" is a blank, "%2B" a plus sign.
QString queryText(const Request &req, const QString &name) {
    QString query = req.query;
    query.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return QUrlQuery(query).queryItemValue(name, QUrl::FullyDecoded);
}

bool contains(const QString &text, const QString &part) {
    return text.contains(part, Qt::CaseInsensitive);
}

// Whether a profile passes the search filters of a request.
bool passes(const json::object &p, const Request &req) {
    const auto q = [&req](const char *key) { return queryText(req, QLatin1String(key)); };
    const double age = p.if_contains("age") ? p.at("age").to_number<double>() : 0;
    if (!q("age_min").isEmpty() && age < q("age_min").toDouble())
        return false;
    if (!q("age_max").isEmpty() && q("age_max").toDouble() > 0 && age > q("age_max").toDouble())
        return false;
    for (const char *key : {"religion", "community", "education"})
        if (!q(key).isEmpty() && !contains(textAt(p, key), q(key)))
            return false;
    if (!q("place").isEmpty() && !contains(textAt(p, "city") + textAt(p, "state"), q("place")))
        return false;
    for (const char *key : {"gender", "marital", "diet"})
        if (!q(key).isEmpty() && textAt(p, key) != q(key))
            return false;
    if (!q("verified").isEmpty() && !flagAt(p, "verified"))
        return false;
    if (!q("clean").isEmpty() && !flagAt(p, "clean"))
        return false;
    if (const QString word = q("q"); !word.isEmpty()) {
        bool found = false;
        for (const char *key : {"name", "city", "job", "education", "about", "community"})
            found = found || contains(textAt(p, key), word);
        if (!found)
            return false;
    }
    return true;
}

json::object homeDocument(const Service &s, Matrimony &m, const Request &req) {
    const std::optional<qint64> me = actingOf(m, req);
    json::array my;
    for (json::object *p : m.own()) {
        const QString status = textAt(*p, "status");
        my.push_back(
            json::object{{"id", idAt(*p, "id")},
                         {"name", (*p)["name"]},
                         {"status", (*p)["status"]},
                         {"status_label", status == QLatin1String("live")      ? "Live"
                                          : status == QLatin1String("pending") ? "Waiting for approval"
                                          : status == QLatin1String("hidden")  ? "Hidden"
                                                                               : "Married"},
                         {"verified", (*p)["verified"]},
                         {"views", (*p)["views"]}});
    }
    json::array results;
    json::array shortlist;
    json::array blocked;
    for (json::value &v : m.profiles) {
        const json::object &p = v.get_object();
        const qint64 id = idAt(p, "id");
        if (flagAt(p, "own"))
            continue;
        const bool isBlocked = me && m.blocked.count({*me, id});
        if (isBlocked)
            blocked.push_back(json::object{{"id", id}, {"name", p.at("name")}});
        else if (passes(p, req))
            results.push_back(shortCard(s, p));
        if (me && m.shortlist.count({*me, id}) && !isBlocked)
            shortlist.push_back(shortCard(s, p));
    }
    json::array got, sent, matched;
    for (json::value &v : m.interests) {
        const json::object &i = v.get_object();
        if (!me)
            break;
        const QString status = textAt(i, "status");
        const bool mine = idAt(i, "from") == *me;
        const qint64 other = mine ? idAt(i, "to") : idAt(i, "from");
        if (!mine && idAt(i, "to") != *me)
            continue;
        const json::object *p = m.profile(other);
        if (!p)
            continue;
        json::object entry{{"iid", idAt(i, "iid")},
                           {"note", i.at("note")},
                           {"status", i.at("status")},
                           {"card", shortCard(s, *p)}};
        if (status == QLatin1String("accepted")) {
            entry["card"].get_object()["contact_name"] = p->at("contact_name");
            entry["card"].get_object()["contact_phone"] = p->at("contact_phone");
            matched.push_back(entry);
        } else if (mine) {
            sent.push_back(entry);
        } else if (status == QLatin1String("sent")) {
            got.push_back(entry);
        }
    }
    json::array asked, onMine;
    for (json::value &v : m.verifications) {
        const json::object &r = v.get_object();
        const json::object *p = m.profile(idAt(r, "profile_id"));
        if (!p)
            continue;
        json::object row{{"created", r.at("created")},
                         {"status_label", r.at("status_label")},
                         {"result_label", r.at("result_label")},
                         {"profile_id", r.at("profile_id")},
                         {"name", p->at("name")},
                         {"kind", r.at("kind")}};
        (flagAt(*p, "own") ? onMine : asked).push_back(row);
    }
    json::object doc{{"is_owner", s.userOf(req) == QLatin1String(kOwnerUser)},
                     {"pending", 0},
                     {"me_id", me ? json::value(*me) : json::value(nullptr)},
                     {"my", my},
                     {"interests", json::object{{"got", got}, {"sent", sent}, {"matched", matched}}},
                     {"results", results},
                     {"shortlist", shortlist},
                     {"blocked", blocked},
                     {"biodata", m.biodata},
                     {"verifications", json::object{{"asked", asked}, {"on_mine", onMine}}},
                     {"options", m.options}};
    return doc;
}

json::object relation(Matrimony &m, std::optional<qint64> me, qint64 id) {
    json::value sent = nullptr, got = nullptr;
    bool mutual = false;
    if (me) {
        if (json::object *i = m.between(*me, id)) {
            sent = json::object{{"id", i->at("iid")}, {"status", i->at("status")}};
            mutual = textAt(*i, "status") == QLatin1String("accepted");
        }
        if (json::object *i = m.between(id, *me)) {
            got = json::object{{"id", i->at("iid")}, {"status", i->at("status")}, {"note", i->at("note")}};
            mutual = mutual || textAt(*i, "status") == QLatin1String("accepted");
        }
    }
    return json::object{
        {"sent", sent}, {"got", got}, {"mutual", mutual}, {"short", me && m.shortlist.count({*me, id})}};
}

const char *kSharedKeys[] = {"prev_marriage", "history_note",  "health_note", "full_name",
                             "dob",           "tob",           "pob",         "contact_name",
                             "contact_phone", "contact_email", "family"};

json::object profileDocument(const Service &s, Matrimony &m, const Request &req, json::object &p) {
    const qint64 id = idAt(p, "id");
    const bool own = flagAt(p, "own");
    const std::optional<qint64> me = own ? std::optional<qint64>(id) : actingOf(m, req);
    const json::object rel = relation(m, me, id);
    const bool opened = own || flagAt(rel, "mutual");
    json::object card = p;
    card.erase("own");
    card.erase("status");
    card.erase("views");
    if (const json::value *photo = card.if_contains("photo"); photo && photo->is_string())
        card["photo"] = s.origin().toStdString() + std::string(photo->get_string());
    card["opened"] = opened;
    if (!opened)
        for (const char *key : kSharedKeys)
            card.erase(key);
    json::array records;
    for (json::value &v : m.verifications) {
        const json::object &r = v.get_object();
        if (idAt(r, "profile_id") == id && (own || (me && idAt(r, "asker") == *me)))
            records.push_back(r);
    }
    std::reverse(records.begin(), records.end()); // newest first
    json::object *acting = me ? m.profile(*me) : nullptr;
    json::value badge = nullptr;
    if (flagAt(p, "verified"))
        badge = json::object{{"date", "9 Dec 2026"},
                             {"cleared", json::array{"Identity", "Education", "Court cases"}}};
    return json::object{{"card", card},
                        {"rel", rel},
                        {"milan", opened && !own ? m.milan : json::value(nullptr)},
                        {"badge", badge},
                        {"verifications", records},
                        {"own", own},
                        {"me_id", me ? json::value(*me) : json::value(nullptr)},
                        {"me_live", acting && textAt(*acting, "status") == QLatin1String("live")},
                        {"fee", m.fee},
                        {"tips", m.options["tips"]},
                        {"options", m.options}};
}

void setStatus(json::object &o, const char *status) {
    o["status"] = status;
}

Reply interestAction(Matrimony &m, qint64 iid, const Request &req) {
    json::object *i = m.interest(iid);
    if (!i)
        return Reply::json(json::object{{"ok", false}, {"error", "This interest is no longer open."}});
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("accept"))
        setStatus(*i, "accepted");
    else if (act == QLatin1String("decline"))
        setStatus(*i, "declined");
    else if (act == QLatin1String("withdraw"))
        setStatus(*i, "withdrawn");
    else if (act == QLatin1String("end"))
        setStatus(*i, "ended");
    else
        return Reply::json(json::object{{"ok", false}, {"error", "Unknown action."}});
    return Reply::ok();
}

Reply mineAction(Matrimony &m, qint64 id, const Request &req) {
    json::object *p = m.profile(id);
    if (!p || !flagAt(*p, "own"))
        return Reply::json(json::object{{"ok", false}, {"error", "This is not your profile."}});
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("hide"))
        setStatus(*p, "hidden");
    else if (act == QLatin1String("married"))
        setStatus(*p, "married");
    else if (act == QLatin1String("show"))
        setStatus(*p, "live");
    else if (act == QLatin1String("delete"))
        m.profiles.erase(
            std::remove_if(m.profiles.begin(), m.profiles.end(),
                           [id](const json::value &v) { return idAt(v.get_object(), "id") == id; }),
            m.profiles.end());
    return Reply::ok();
}

std::optional<QByteArray> photoBytes(const QString &name) {
    QFile f(QStringLiteral(":/standin/fixtures/matri/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

std::shared_ptr<Matrimony> loadMatrimony() {
    auto m = std::make_shared<Matrimony>();
    const json::value doc = fixture(QStringLiteral("matrimony.json"));
    if (!doc.is_object())
        return m;
    const json::object &o = doc.get_object();
    const auto list = [&o](const char *key) {
        const json::value *v = o.if_contains(key);
        return v && v->is_array() ? v->get_array() : json::array();
    };
    m->profiles = list("profiles");
    m->interests = list("interests");
    m->biodata = list("biodata");
    m->verifications = list("verifications");
    for (const json::value &pair : list("shortlist"))
        m->shortlist.insert({pair.at(0).as_int64(), pair.at(1).as_int64()});
    if (const json::value *v = o.if_contains("options"); v && v->is_object())
        m->options = v->get_object();
    m->fee = o.contains("fee") ? o.at("fee") : json::value(nullptr);
    m->milan = o.contains("milan") ? o.at("milan") : json::value(nullptr);
    return m;
}

} // namespace

void installMatrimonyRoutes(Service &s) {
    const std::shared_ptr<Matrimony> m = loadMatrimony();
    // Every route but the photos needs a signed-in user.
    const auto signedIn = [&s](auto handle) {
        return [&s, handle](const Request &req, const QRegularExpressionMatch &match) {
            if (!s.userOf(req))
                return Reply::error(401, QStringLiteral("Not signed in."), "detail");
            return handle(req, match);
        };
    };
    const auto id = [](const QRegularExpressionMatch &match) { return match.captured(1).toLongLong(); };

    s.route("GET", QStringLiteral("/static/matri/(p\\d+\\.png)"), [](const Request &, const auto &match) {
        const auto bytes = photoBytes(match.captured(1));
        if (!bytes)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        return Reply{200, *bytes, "image/png", {}};
    });
    s.route("GET", QStringLiteral("/api/v1/occasions/matrimony"),
            signedIn(
                [&s, m](const Request &req, const auto &) { return Reply::json(homeDocument(s, *m, req)); }));
    s.route("GET", QStringLiteral("/api/v1/occasions/matrimony/p/(\\d+)"),
            signedIn([&s, m, id](const Request &req, const auto &match) {
                json::object *p = m->profile(id(match));
                if (!p || (!flagAt(*p, "own") && textAt(*p, "status") == QLatin1String("hidden")))
                    return Reply::error(404, QStringLiteral("This profile is not available."), "detail");
                return Reply::json(profileDocument(s, *m, req, *p));
            }));
    s.route("POST", QStringLiteral("/occasions/matrimony/interest"),
            signedIn([m](const Request &req, const auto &) {
                const std::optional<qint64> me = actingOf(*m, req);
                const qint64 to = req.field(QStringLiteral("to")).toLongLong();
                if (!me || !m->profile(to))
                    return Reply::json(json::object{{"ok", false}, {"error", "Publish your profile first."}});
                m->interests.push_back(
                    json::object{{"iid", ++m->nextId},
                                 {"from", *me},
                                 {"to", to},
                                 {"status", "sent"},
                                 {"note", req.field(QStringLiteral("note")).toStdString()}});
                return Reply::ok();
            }));
    s.route("POST", QStringLiteral("/occasions/matrimony/interest/(\\d+)"),
            signedIn([m, id](const Request &req, const auto &match) {
                return interestAction(*m, id(match), req);
            }));
    s.route(
        "POST", QStringLiteral("/occasions/matrimony/mine/(\\d+)"),
        signedIn([m, id](const Request &req, const auto &match) { return mineAction(*m, id(match), req); }));
    const auto toggle = [m, id](std::set<std::pair<qint64, qint64>> Matrimony::*set) {
        return [m, id, set](const Request &req, const QRegularExpressionMatch &match) {
            const std::optional<qint64> me = actingOf(*m, req);
            if (!me)
                return Reply::json(json::object{{"ok", false}, {"error", "Publish your profile first."}});
            const std::pair<qint64, qint64> key{*me, id(match)};
            auto &entries = (*m).*set;
            if (!entries.erase(key))
                entries.insert(key);
            return Reply::ok();
        };
    };
    s.route("POST", QStringLiteral("/occasions/matrimony/p/(\\d+)/short"),
            signedIn(toggle(&Matrimony::shortlist)));
    s.route("POST", QStringLiteral("/occasions/matrimony/p/(\\d+)/block"),
            signedIn(toggle(&Matrimony::blocked)));
    s.route("POST", QStringLiteral("/occasions/matrimony/p/(\\d+)/report"),
            signedIn([](const Request &, const auto &) { return Reply::ok(); }));
    s.route(
        "POST", QStringLiteral("/occasions/matrimony/verify"),
        signedIn([m](const Request &req, const auto &) {
            const qint64 pid = req.field(QStringLiteral("pid")).toLongLong();
            json::object *p = m->profile(pid);
            if (!p)
                return Reply::json(json::object{{"ok", false}, {"error", "This profile is not available."}});
            const std::optional<qint64> me = actingOf(*m, req);
            m->verifications.push_back(json::object{{"id", ++m->nextId},
                                                    {"profile_id", pid},
                                                    {"asker", me ? *me : 0},
                                                    {"kind", flagAt(*p, "own") ? "self" : "matched"},
                                                    {"created", "17 Dec 2026"},
                                                    {"status", "requested"},
                                                    {"status_label", "Requested"},
                                                    {"result", ""},
                                                    {"result_label", ""},
                                                    {"fee", m->fee},
                                                    {"paid", false},
                                                    {"checks", json::array()},
                                                    {"summary", ""},
                                                    {"verifier", ""},
                                                    {"completed", ""}});
            return Reply::ok();
        }));
    s.route("POST", QStringLiteral("/occasions/matrimony/verify/(\\d+)/cancel"),
            signedIn([m, id](const Request &, const auto &match) {
                json::array &records = m->verifications;
                records.erase(std::remove_if(records.begin(), records.end(),
                                             [rid = id(match)](const json::value &v) {
                                                 return idAt(v.get_object(), "id") == rid &&
                                                        textAt(v.get_object(), "status") ==
                                                            QLatin1String("requested");
                                             }),
                              records.end());
                return Reply::ok();
            }));
}

} // namespace standin
