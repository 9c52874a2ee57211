/*
 * Keeps the directory's reviews and vendors in memory and lets the platform owner list, keep,
 * hide, show or delete them. The rows are read once from the fixture when the routes are
 * installed, and the directory and report handlers share that one copy, so a family's report
 * appears in the owner's next listing. Handlers check for a signed-in user first and for the owner
 * second, then pass the posted id and action to the review or vendor function. Changes stay in
 * memory and aren't written back to the fixture.
 */
#include "standin/accounts.h"
#include "standin/routes.h"
#include "standin/standin_service.h"

#include <algorithm>
#include <memory>

namespace standin {

namespace {

const QString kOwnerOnly = QStringLiteral("This is for the platform owner only.");

// The directory's reviews and vendors as the platform owner sees them.
struct Moderation {
    json::array reviews;
    json::array vendors;
};

// Gives 0 for a row that isn't an object or whose id is missing or not a signed 64-bit integer.
qint64 idOf(const json::value &row) {
    const json::value *id = row.is_object() ? row.get_object().if_contains("id") : nullptr;
    return id && id->is_int64() ? id->get_int64() : 0;
}

qint64 intAt(const json::object &row, std::string_view key) {
    const json::value *v = row.if_contains(key);
    return v && v->is_int64() ? v->get_int64() : 0;
}

// The pointer leads into the array itself, so it goes stale once rows are added to or erased from
// that array.
json::object *rowIn(json::array &rows, qint64 id) {
    for (json::value &row : rows)
        if (idOf(row) == id)
            return &row.get_object();
    return nullptr;
}

template <typename Pred>
void dropIf(json::array &rows, Pred pred) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), pred), rows.end());
}

// A refused action is answered as a JSON body with ok false and a message, not through
// Reply::error as the sign-in checks are.
Reply refused(const char *message) {
    return Reply::json(json::object{{"ok", false}, {"error", message}});
}

// A missing or misshapen moderation section leaves the lists empty, and the routes then work on no
// rows.
std::shared_ptr<Moderation> loadModeration() {
    auto m = std::make_shared<Moderation>();
    const json::value all = fixture(QStringLiteral("vendors.json"));
    const json::value *mod = all.is_object() ? all.get_object().if_contains("moderation") : nullptr;
    if (mod && mod->is_object()) {
        if (const json::value *r = mod->get_object().if_contains("reviews"); r && r->is_array())
            m->reviews = r->get_array();
        if (const json::value *v = mod->get_object().if_contains("vendors"); v && v->is_array())
            m->vendors = v->get_array();
    }
    return m;
}

bool isOwner(const Service &s, const Request &req) {
    return s.userOf(req) == QLatin1String(kOwnerUser);
}

json::object document(const Moderation &m, bool all) {
    json::array reviews;
    // Pending counts the reported reviews whether or not all rows are asked for: with five reviews
    // of which two are reported, it is 2 both for the full and for the short list.
    qint64 pending = 0;
    for (const json::value &row : m.reviews) {
        const bool reported = intAt(row.get_object(), "reports") > 0;
        pending += reported;
        if (all || reported)
            reviews.push_back(row);
    }
    return {{"reviews", std::move(reviews)}, {"vendors", m.vendors}, {"pending", pending}};
}

Reply reviewAction(Moderation &m, qint64 rid, const QString &act) {
    json::object *review = rowIn(m.reviews, rid);
    if (!review)
        return refused("No such review.");
    // Keeping a review clears its reports, so the count towards hiding starts again from nothing.
    // Hiding leaves the reports, so the review still counts as pending.
    if (act == QLatin1String("keep")) {
        (*review)["reports"] = 0;
        (*review)["hidden"] = false;
    } else if (act == QLatin1String("hide")) {
        (*review)["hidden"] = true;
    } else if (act == QLatin1String("delete")) {
        dropIf(m.reviews, [rid](const json::value &row) { return idOf(row) == rid; });
    } else {
        return refused("Unknown action.");
    }
    return Reply::ok();
}

Reply vendorAction(Moderation &m, qint64 rid, const QString &act) {
    json::object *vendor = rowIn(m.vendors, rid);
    if (!vendor)
        return refused("No such vendor.");
    if (act == QLatin1String("hide") || act == QLatin1String("show")) {
        (*vendor)["hidden"] = act == QLatin1String("hide");
    } else if (act == QLatin1String("delete")) {
        // Reviews name their vendor by text and not by id, so the name is taken before the vendor
        // row goes. at() throws when the field is missing.
        const json::value name = vendor->at("name");
        dropIf(m.reviews, [&name](const json::value &row) { return row.get_object().at("vendor") == name; });
        dropIf(m.vendors, [rid](const json::value &row) { return idOf(row) == rid; });
    } else {
        return refused("Unknown action.");
    }
    return Reply::ok();
}

} // namespace

void installModerationRoutes(Service &s) {
    // The handlers capture this shared pointer by value, which keeps the rows alive after this
    // function returns.
    const std::shared_ptr<Moderation> moderation = loadModeration();

    s.route("GET", QStringLiteral("/api/v1/occasions/admin/directory"),
            [&s, moderation](const Request &req, const auto &) {
                if (!s.userOf(req))
                    return Reply::error(401, QStringLiteral("Not signed in."), "detail");
                if (!isOwner(s, req))
                    return Reply::error(403, kOwnerOnly);
                return Reply::json(
                    document(*moderation, req.queryValue(QStringLiteral("show")) == QLatin1String("all")));
            });

    s.route("POST", QStringLiteral("/occasions/admin/directory"),
            [&s, moderation](const Request &req, const auto &) {
                if (!s.userOf(req))
                    return Reply::error(401, QStringLiteral("Not signed in."), "detail");
                if (!isOwner(s, req))
                    return Reply::error(403, kOwnerOnly);
                const qint64 rid = req.field(QStringLiteral("rid")).toLongLong();
                const QString act = req.field(QStringLiteral("act"));
                const QString what = req.field(QStringLiteral("what"));
                if (what == QLatin1String("review"))
                    return reviewAction(*moderation, rid, act);
                if (what == QLatin1String("vendor"))
                    return vendorAction(*moderation, rid, act);
                return refused("Unknown kind of row.");
            });

    // A family reports a review of the directory: three reports hide it until the owner decides.
    s.route("POST", QStringLiteral("/occasions/review/(\\d+)/report"),
            [&s, moderation](const Request &req, const auto &m) {
                if (!s.userOf(req))
                    return Reply::error(401, QStringLiteral("Not signed in."), "detail");
                if (json::object *review = rowIn(moderation->reviews, m.captured(1).toLongLong())) {
                    // A review with 2 reports goes to 3 here and is hidden. An unknown review id
                    // changes nothing and still gets an ok.
                    const qint64 reports = intAt(*review, "reports") + 1;
                    (*review)["reports"] = reports;
                    if (reports >= 3)
                        (*review)["hidden"] = true;
                }
                return Reply::ok();
            });

    // The owner's home document says the owner's screens are theirs; everyone else's is served as
    // it stands.
    s.route("GET", QStringLiteral("/api/v1/occasions/home"), [&s](const Request &req, const auto &) {
        if (!s.userOf(req))
            return Reply::error(401, QStringLiteral("Not signed in."), "detail");
        // This is a copy, so the owner flag added below never gets into the home document that the
        // service keeps.
        json::object home = s.home();
        if (isOwner(s, req))
            home["is_owner"] = true;
        return Reply::json(home);
    });
}

} // namespace standin
