#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

json::string js(const QString &text) {
    return json::string(text.toStdString());
}

json::value textOrNull(const Request &req, const QString &name) {
    const QString value = req.field(name).trimmed();
    return value.isEmpty() ? json::value(nullptr) : json::value(js(value));
}

// A posted amount: whole rupees, 0 when it does not read.
qint64 rupees(const Request &req, const QString &name) {
    return qint64(std::llround(req.field(name).trimmed().toDouble()));
}

qint64 idOf(const json::value &row) {
    const json::value *id = row.is_object() ? row.get_object().if_contains("id") : nullptr;
    return id && id->is_int64() ? id->get_int64() : 0;
}

QString textAt(const json::object &row, std::string_view key) {
    const json::value *v = row.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
}

json::array &listIn(json::object &doc, std::string_view key) {
    json::value &v = doc[key];
    if (!v.is_array())
        v = json::array();
    return v.get_array();
}

json::object *rowIn(json::object &doc, std::string_view key, qint64 id) {
    for (json::value &row : listIn(doc, key))
        if (idOf(row) == id)
            return &row.get_object();
    return nullptr;
}

void dropRow(json::object &doc, std::string_view key, qint64 id) {
    json::array &rows = listIn(doc, key);
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [id](const json::value &row) { return idOf(row) == id; }),
        rows.end());
}

qint64 nextId(Service &s, std::string_view key) {
    qint64 top = 0;
    for (const qint64 occasion : s.occasionIds())
        for (const json::value &row : listIn(*s.occasion(occasion), key))
            top = std::max(top, idOf(row));
    return top + 1;
}

Reply refused(const char *message) {
    return Reply::json(json::object{{"ok", false}, {"error", message}});
}

// Books the vendor of a finalised quotation: the occasion's vendor of that need and name, or a
// new one.
void book(Service &s, json::object &doc, const json::object &quote, const Request &req) {
    const QString kind = textAt(quote, "kind");
    const QString name = textAt(quote, "vendor");
    json::object *vendor = nullptr;
    for (json::value &row : listIn(doc, "vendors"))
        if (textAt(row.get_object(), "kind") == kind && textAt(row.get_object(), "name") == name)
            vendor = &row.get_object();
    if (!vendor) {
        listIn(doc, "vendors")
            .push_back(json::object{{"id", nextId(s, "vendors")},
                                    {"kind", js(kind)},
                                    {"name", js(name)},
                                    {"phone", quote.at("phone")},
                                    {"portal_url", nullptr},
                                    {"plan", nullptr},
                                    {"contract", nullptr}});
        vendor = &listIn(doc, "vendors").back().get_object();
    }
    (*vendor)["quote"] = quote.at("amount");
    (*vendor)["status"] = "booked";
    QString notes;
    if (const qint64 advance = rupees(req, QStringLiteral("advance")))
        notes = QStringLiteral("Advance ₹%1 by %2; balance by %3.")
                    .arg(advance)
                    .arg(req.field(QStringLiteral("advance_due")), req.field(QStringLiteral("balance_due")));
    (*vendor)["notes"] = notes.isEmpty() ? json::value(nullptr) : json::value(js(notes));
    (*vendor)["contract"] = textOrNull(req, QStringLiteral("terms"));
}

Reply quoteAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("add")) {
        const QString kind = req.field(QStringLiteral("kind")).trimmed();
        const QString vendor = req.field(QStringLiteral("vendor")).trimmed();
        if (kind.isEmpty() || vendor.isEmpty())
            return refused("Give the need and the vendor's name.");
        listIn(doc, "quotes")
            .push_back(json::object{{"id", nextId(s, "quotes")},
                                    {"kind", js(kind)},
                                    {"vendor", js(vendor)},
                                    {"dir_id", nullptr},
                                    {"phone", textOrNull(req, QStringLiteral("phone"))},
                                    {"covers", textOrNull(req, QStringLiteral("covers"))},
                                    {"amount", rupees(req, QStringLiteral("amount"))},
                                    {"status", "open"}});
        return Reply::ok();
    }
    const qint64 qid = req.field(QStringLiteral("qid")).toLongLong();
    json::object *quote = rowIn(doc, "quotes", qid);
    if (!quote)
        return refused("No such quotation.");
    if (act == QLatin1String("delete")) {
        dropRow(doc, "quotes", qid);
    } else if (act == QLatin1String("finalize")) {
        const QString kind = textAt(*quote, "kind");
        for (json::value &row : listIn(doc, "quotes"))
            if (textAt(row.get_object(), "kind") == kind)
                row.get_object()["status"] = idOf(row) == qid ? "chosen" : "not_chosen";
        book(s, doc, *quote, req);
    }
    return Reply::ok();
}

void writeVendor(json::object &vendor, const Request &req) {
    vendor["kind"] = js(req.field(QStringLiteral("kind")).trimmed());
    vendor["name"] = textOrNull(req, QStringLiteral("name"));
    vendor["phone"] = textOrNull(req, QStringLiteral("phone"));
    vendor["quote"] = rupees(req, QStringLiteral("quote"));
}

Reply vendorAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    if (req.field(QStringLiteral("kind")).trimmed().isEmpty() && act != QLatin1String("delete"))
        return refused("Say what the vendor is for.");
    if (act == QLatin1String("add")) {
        json::object vendor{{"id", nextId(s, "vendors")}, {"status", "talking"},   {"notes", nullptr},
                            {"contract", nullptr},        {"portal_url", nullptr}, {"plan", nullptr}};
        writeVendor(vendor, req);
        listIn(doc, "vendors").push_back(std::move(vendor));
        return Reply::ok();
    }
    const qint64 vid = req.field(QStringLiteral("vid")).toLongLong();
    json::object *vendor = rowIn(doc, "vendors", vid);
    if (!vendor)
        return refused("No such vendor.");
    if (act == QLatin1String("delete")) {
        dropRow(doc, "vendors", vid);
    } else if (act == QLatin1String("edit")) {
        writeVendor(*vendor, req);
        (*vendor)["status"] = js(req.field(QStringLiteral("status")));
        (*vendor)["notes"] = textOrNull(req, QStringLiteral("notes"));
    }
    return Reply::ok();
}

// Gives the chosen open tasks to the vendor: its name becomes their "who".
Reply handover(json::object &doc, const json::object &vendor, const Request &req) {
    const QStringList tids = req.fieldAll(QStringLiteral("tids"));
    int given = 0;
    for (const QString &tid : tids)
        for (json::value &row : listIn(doc, "tasks"))
            if (idOf(row) == tid.toLongLong()) {
                row.get_object()["who"] =
                    js(textAt(vendor, "name").isEmpty() ? textAt(vendor, "kind") : textAt(vendor, "name"));
                ++given;
            }
    if (given == 0)
        return refused("Pick at least one open task.");
    return Reply::ok();
}

Reply useDirectoryVendor(Service &s, json::object &doc, qint64 dirId) {
    const json::object *vendor = rowIn(doc, "directory", dirId);
    if (!vendor)
        return refused("That vendor is no longer in the directory.");
    listIn(doc, "quotes")
        .push_back(json::object{{"id", nextId(s, "quotes")},
                                {"kind", vendor->at("kind")},
                                {"vendor", vendor->at("name")},
                                {"dir_id", dirId},
                                {"phone", nullptr},
                                {"covers", nullptr},
                                {"amount", 0},
                                {"status", "open"}});
    return Reply::ok();
}

// Puts the demo's vendor sections into the served occasions.
void loadVendorSections(Service &s) {
    const json::value all = fixture(QStringLiteral("vendors.json"));
    const json::value *occasions = all.is_object() ? all.get_object().if_contains("occasions") : nullptr;
    if (!occasions || !occasions->is_object())
        return;
    for (const auto &[key, sections] : occasions->get_object()) {
        json::object *doc = s.occasion(QString::fromStdString(std::string(key)).toLongLong());
        if (!doc || !sections.is_object())
            continue;
        for (const auto &[name, value] : sections.get_object())
            (*doc)[name] = value;
    }
}

} // namespace

void installVendorRoutes(Service &s) {
    loadVendorSections(s);

    const auto onOccasion = [&s](auto handle) {
        return [&s, handle](const Request &req, const QRegularExpressionMatch &m) {
            if (!s.userOf(req))
                return Reply::error(401, QStringLiteral("Not signed in."), "detail");
            json::object *doc = s.occasion(m.captured(1).toLongLong());
            if (!doc)
                return Reply::error(404, QStringLiteral("Not Found"), "detail");
            return handle(*doc, req, m);
        };
    };
    const auto onVendor = [onOccasion](auto handle) {
        return onOccasion([handle](json::object &doc, const Request &req, const QRegularExpressionMatch &m) {
            json::object *vendor = rowIn(doc, "vendors", m.captured(2).toLongLong());
            if (!vendor)
                return Reply::error(404, QStringLiteral("No such vendor."));
            return handle(doc, *vendor, req);
        });
    };

    s.route("POST", QStringLiteral("/occasions/(\\d+)/quote"),
            onOccasion([&s](json::object &doc, const Request &req, const auto &) {
                return quoteAction(s, doc, req);
            }));
    s.route("POST", QStringLiteral("/occasions/(\\d+)/vendor"),
            onOccasion([&s](json::object &doc, const Request &req, const auto &) {
                return vendorAction(s, doc, req);
            }));
    s.route("POST", QStringLiteral("/occasions/(\\d+)/vendor/(\\d+)/portal"),
            onVendor([](json::object &, json::object &vendor, const Request &) {
                vendor["portal_url"] = js(QStringLiteral("https://events.keldra.in/vendor/p/") +
                                          QString::number(QRandomGenerator::global()->generate64(), 36));
                return Reply::ok();
            }));
    s.route("POST", QStringLiteral("/occasions/(\\d+)/vendor/(\\d+)/review"),
            onVendor([](json::object &, json::object &, const Request &req) {
                const int rating = req.field(QStringLiteral("rating")).toInt();
                return rating >= 1 && rating <= 5 ? Reply::ok() : refused("Give one to five stars.");
            }));
    s.route("POST", QStringLiteral("/occasions/(\\d+)/vendor/(\\d+)/handover"),
            onVendor([](json::object &doc, json::object &vendor, const Request &req) {
                return handover(doc, vendor, req);
            }));
    s.route("POST", QStringLiteral("/occasions/(\\d+)/directory/(\\d+)/use"),
            onOccasion([&s](json::object &doc, const Request &, const QRegularExpressionMatch &m) {
                return useDirectoryVendor(s, doc, m.captured(2).toLongLong());
            }));
}

} // namespace standin
