/*
 * Serves biodata sheets, the matrimony profiles published from them, their photos and the owner's
 * desk, all from memory. One State, filled from three fixtures when the routes are installed, is
 * shared by the handlers, so a change made through one route shows in the next read through
 * another. A sheet prefills the publish form; the sent form becomes a pending row on the desk plus
 * a separate set of full answers; desk actions then change that row. The form and desk handlers
 * settle who is asking before they call the helpers that read or change the State.
 */
#include "standin/accounts.h"
#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QDate>

#include <memory>

namespace standin {

namespace {

// The platform owner of the demo.
const QString kOwner = QString::fromLatin1(kOwnerUser);
const QString kOwnerOnly = QStringLiteral("This is for the platform owner only.");
// The largest photo the service takes.
constexpr qsizetype kMaxPhoto = 5 * 1024 * 1024;

// JSON strings hold UTF-8, which is what toStdString produces.
json::string js(const QString &text) {
    return json::string(text.toStdString());
}

// A missing value and a null both read as empty. Anything that is not a string is serialized, so
// the number 100 reads as "100" and can be compared with an id taken from an address.
QString text(const json::value *v) {
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromStdString(std::string(v->get_string()));
    return QString::fromStdString(json::serialize(*v));
}

QString textAt(const json::object &o, std::string_view key) {
    return text(o.if_contains(key));
}

// The rows of a list under a key, made a list when missing.
json::array &listAt(json::object &o, std::string_view key) {
    // The index operator adds a null under a missing key, which the next step turns into an empty
    // array. The reference returned points into the object itself, so edits through it change the
    // object.
    json::value &v = o[key];
    if (!v.is_array())
        v = json::array();
    return v.get_array();
}

// Removes all rows with the id, not just the first; erase returns the iterator after the removed
// row, so nothing is skipped. Without a match the list stays as it is.
void eraseWithId(json::array &rows, const QString &id) {
    for (auto it = rows.begin(); it != rows.end();)
        it = it->is_object() && textAt(it->get_object(), "id") == id ? rows.erase(it) : it + 1;
}

// The pointer leads into the array, so it must not be used after rows are added to or erased from
// it. Null means no row has the id.
json::object *rowWithId(json::array &rows, const QString &id) {
    for (json::value &row : rows)
        if (row.is_object() && textAt(row.get_object(), "id") == id)
            return &row.get_object();
    return nullptr;
}

// Judges by the leading bytes: a WebP file has RIFF at bytes 0 to 3, a length in the next four,
// and WEBP at bytes 8 to 11. Whatever is neither PNG nor WebP is reported as JPEG.
QByteArray pictureType(const QByteArray &bytes) {
    if (bytes.startsWith("\x89PNG"))
        return "image/png";
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "image/webp";
    return "image/jpeg";
}

// The answers and lists of the demo: biodata, published profiles, the owner's desk.
struct State {
    json::object layout = fixture(QStringLiteral("biodata.json")).as_object();
    json::object publish = fixture(QStringLiteral("matri-publish.json")).as_object();
    json::object desk = fixture(QStringLiteral("matri-desk.json")).as_object();
    // A copy of the list in layout, so it must be declared after layout, since members are
    // initialized in that order. Saves and deletes touch only this copy; layout goes on to supply
    // just the field descriptions.
    json::array biodata = listAt(layout, "biodata");
    std::map<qint64, json::object> profileValues; // a published profile's answers by its id
    // The position in this list is the number in a photo's address, so photos are only appended;
    // removing one would shift the addresses after it.
    QList<QByteArray> photos;
    // The counters only go up, so an id handed out here is not given again after its row is
    // deleted.
    qint64 nextBiodata = 100;
    qint64 nextProfile = 200;

    // Keeps a photo and answers its address.
    QString keepPhoto(const Service &s, const QByteArray &bytes) {
        // Appending comes first, so the last index is the new photo's: the first one kept gets
        // /media/photo/0.
        photos.append(bytes);
        return s.origin() + QStringLiteral("/media/photo/") + QString::number(photos.size() - 1);
    }
};

// A chosen photo part that is too large, or nothing.
std::optional<Reply> photoRefusal(const Request &req) {
    // The limit is 5242880 bytes: a photo of exactly that size passes, one byte more is refused
    // with 413. Callers ask this before they change anything, so a refused form leaves the State
    // untouched.
    for (const FilePart &part : req.files)
        if (part.field == QLatin1String("photo") && part.bytes.size() > kMaxPhoto)
            return Reply::error(413, QStringLiteral("The photo is too large."));
    return std::nullopt;
}

// Nothing means the form carried no photo part, and callers then keep the photo they have. A part
// with no bytes still counts as a photo.
std::optional<QByteArray> photoOf(const Request &req) {
    for (const FilePart &part : req.files)
        if (part.field == QLatin1String("photo"))
            return part.bytes;
    return std::nullopt;
}

// The print address is added to a copy of each row, so it is never stored: a row with id 100 gets
// the origin followed by /biodata/100/print.
json::object biodataDoc(const Service &s, const State &st) {
    json::array rows;
    for (const json::value &v : st.biodata) {
        json::object row = v.as_object();
        const QString id = textAt(row, "id");
        row["print_url"] = js(s.origin() + QStringLiteral("/biodata/") + id + QStringLiteral("/print"));
        rows.push_back(std::move(row));
    }
    return json::object{{"biodata", std::move(rows)}, {"fields", st.layout.at("fields")}};
}

// Deletes, changes or creates a sheet, depending on the act field and the id. The id "new" creates
// one; any other id must already exist, unless it is being deleted, where an unknown id is simply
// answered with ok.
Reply saveBiodata(Service &s, State &st, const Request &req, const QString &id) {
    if (req.field(QStringLiteral("act")) == QLatin1String("delete")) {
        eraseWithId(st.biodata, id);
        return Reply::ok();
    }
    if (auto refusal = photoRefusal(req))
        return *refusal;
    json::object *row = rowWithId(st.biodata, id);
    if (!row) {
        if (id != QLatin1String("new"))
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        st.biodata.push_back(
            json::object{{"id", st.nextBiodata++}, {"photo", nullptr}, {"data", json::object()}});
        // The row is looked up only after the append, as growing the array can move its elements.
        row = &st.biodata.back().as_object();
    }
    // The answers are built afresh from the whole form and replace the old ones, so an answer that
    // the form leaves out is not carried over.
    json::object data;
    for (const auto &[key, value] : req.fields)
        data[key.toStdString()] = js(value);
    const QString name = req.field(QStringLiteral("name"));
    (*row)["name"] = js(name.isEmpty() ? QStringLiteral("Biodata") : name);
    (*row)["data"] = std::move(data);
    // Without a new photo the row keeps its old one, or null if it was just created.
    if (const auto photo = photoOf(req))
        (*row)["photo"] = js(st.keepPhoto(s, *photo));
    return Reply::ok();
}

// The publish form's answers taken from a biodata.
json::object valuesFromBiodata(const json::object &data) {
    // The publish form's name stands on the left and the biodata's on the right; for example the
    // sheet's "caste" fills the form's "community".
    static const std::pair<const char *, const char *> kFrom[] = {
        {"full_name", "name"},
        {"dob", "dob"},
        {"tob", "tob"},
        {"pob", "pob"},
        {"height", "height"},
        {"religion", "religion"},
        {"community", "caste"},
        {"gotra", "gotra"},
        {"manglik", "manglik"},
        {"rashi", "rashi"},
        {"education", "education"},
        {"job", "occupation"},
        {"income", "income"},
        {"expectations", "expectations"},
        {"contact_name", "contact_name"},
        {"contact_phone", "phone"},
    };
    json::object values;
    // An answer the sheet lacks is left out of the result instead of being added as empty text.
    for (const auto &[to, from] : kFrom)
        if (const json::value *v = data.if_contains(from))
            values[to] = *v;
    // The two parents share one answer, father on the first line and mother on the second; the
    // line break is there even if one is missing.
    values["family"] = js(textAt(data, "father") + QStringLiteral("\n") + textAt(data, "mother"));
    values["posted_by"] = "self";
    values["photo_open"] = true;
    return values;
}

// Builds the content of the publish form. A source such as "p205" means the published profile 205
// with its own answers, and a plain "100" means the biodata 100, translated by valuesFromBiodata.
// Nothing is returned when the source has no answers, which the route turns into 404.
std::optional<json::object> publishDoc(const State &st, const QString &source) {
    json::object doc;
    doc["options"] = st.publish.at("options");
    if (source.startsWith(QLatin1Char('p'))) {
        // Answers are kept only once publishProfile has saved them, so a profile that came with
        // the desk fixture has none until then.
        const auto it = st.profileValues.find(source.mid(1).toLongLong());
        if (it == st.profileValues.end())
            return std::nullopt;
        doc["values"] = it->second;
        // The photo belongs to the desk row, not to the saved answers, so it is looked up there.
        // Ids are compared as text, without the leading p.
        for (const json::value &p : st.desk.at("profiles").as_array())
            if (textAt(p.as_object(), "id") == source.mid(1) && !textAt(p.as_object(), "photo").isEmpty())
                doc["photo"] = p.as_object().at("photo");
        return doc;
    }
    for (const json::value &v : st.biodata)
        if (textAt(v.as_object(), "id") == source) {
            const json::value *data = v.as_object().if_contains("data");
            // A sheet without an answers object still opens the form, with just the fixed values
            // that valuesFromBiodata adds.
            doc["values"] =
                valuesFromBiodata(data && data->is_object() ? data->get_object() : json::object());
            if (!textAt(v.as_object(), "photo").isEmpty())
                doc["photo"] = v.as_object().at("photo");
            return doc;
        }
    return std::nullopt;
}

// The difference of the years, less one if this year's birthday is still to come: born 2000-08-15
// and seen on 2025-03-01 gives 25 - 1 = 24. Someone born on 29 February turns a year older on 28
// February in a common year, as addYears falls back to that day. An unreadable date gives 0.
qint64 ageFrom(const QString &dob) {
    const QDate born = QDate::fromString(dob, Qt::ISODate);
    if (!born.isValid())
        return 0;
    const QDate today = QDate::currentDate();
    return today.year() - born.year() - (today < born.addYears(today.year() - born.year()) ? 1 : 0);
}

// Saves the publish form: "p205" changes profile 205, while a plain number creates a profile under
// the next free counter value. The size, consent and name checks all come before the first change
// to the State.
Reply publishProfile(Service &s, State &st, const Request &req, const QString &source, const QString &user) {
    if (auto refusal = photoRefusal(req))
        return *refusal;
    if (req.field(QStringLiteral("consent_person")) != QLatin1String("1") ||
        req.field(QStringLiteral("consent_share")) != QLatin1String("1"))
        return Reply::json(json::object{{"ok", false}, {"error", "Please give both consents."}});
    if (req.field(QStringLiteral("full_name")).isEmpty())
        return Reply::json(json::object{{"ok", false}, {"error", "Please give the full name."}});
    json::object values;
    for (const auto &[key, value] : req.fields)
        values[key.toStdString()] = js(value);
    // Replaces the text copied by the loop with a real boolean, the same kind that
    // valuesFromBiodata supplies, so the form reads the answer alike from either source.
    values["photo_open"] = req.field(QStringLiteral("photo_open")) == QLatin1String("1");
    json::array &profiles = listAt(st.desk, "profiles");
    const bool own = source.startsWith(QLatin1Char('p'));
    // For "p205" this is 205 and the counter stays put; for a plain source the counter's value is
    // used and then raised.
    const qint64 id = own ? source.mid(1).toLongLong() : st.nextProfile++;
    json::object *row = rowWithId(profiles, QString::number(id));
    if (!row) {
        if (own)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        // Status, verification, reports and user name are set only here, so a later change to the
        // profile keeps what the desk decided about it.
        profiles.push_back(json::object{{"id", id},
                                        {"status", "pending"},
                                        {"status_label", "Waiting for approval"},
                                        {"verified", false},
                                        {"reports", 0},
                                        {"photo", nullptr},
                                        {"username", js(user)}});
        row = &profiles.back().as_object();
    }
    (*row)["name"] = js(req.field(QStringLiteral("full_name")));
    (*row)["age"] = ageFrom(req.field(QStringLiteral("dob")));
    (*row)["gender"] = js(req.field(QStringLiteral("gender")));
    (*row)["city"] = js(req.field(QStringLiteral("city")));
    (*row)["education"] = js(req.field(QStringLiteral("education")));
    (*row)["job"] = js(req.field(QStringLiteral("job")));
    (*row)["contact_phone"] = js(req.field(QStringLiteral("contact_phone")));
    if (const auto photo = photoOf(req))
        (*row)["photo"] = js(st.keepPhoto(s, *photo));
    // The desk row holds only a summary; the full answers go here under the same id, where
    // publishDoc finds them for the next change.
    st.profileValues[id] = std::move(values);
    return Reply::ok();
}

qint64 countWhere(const json::array &rows, const std::function<bool(const json::object &)> &keep) {
    return std::count_if(rows.begin(), rows.end(), [&](const json::value &v) { return keep(v.as_object()); });
}

// Picks the desk's rows by the filter: "all" takes every profile, "reported" those with reports,
// "verify_all" none, and any other word the pending ones.
json::object deskDoc(const State &st, const QString &show) {
    const json::array &profiles = st.desk.at("profiles").as_array();
    const auto pending = [](const json::object &p) {
        return textAt(p, "status") == QLatin1String("pending");
    };
    const auto reported = [](const json::object &p) {
        const json::value *n = p.if_contains("reports");
        // A missing count, or one that is not a signed integer, counts as no reports.
        return n && n->is_int64() && n->get_int64() > 0;
    };
    json::array rows;
    for (const json::value &v : profiles) {
        const json::object &p = v.as_object();
        if (show == QLatin1String("all") || (show == QLatin1String("reported") && reported(p)) ||
            (show != QLatin1String("reported") && show != QLatin1String("verify_all") && pending(p)))
            rows.push_back(v);
    }
    // Both counts run over the full list, not the filtered rows: with 3 pending and 1 reported
    // profile they stay 3 and 1 whichever filter is chosen.
    json::object doc{{"rows", std::move(rows)},
                     {"pending", countWhere(profiles, pending)},
                     {"reported", countWhere(profiles, reported)},
                     {"verifications", st.desk.at("verifications")},
                     {"options", st.desk.at("options")}};
    // An unset fee is left out of the answer altogether instead of being sent as null.
    if (const json::value *fee = st.desk.if_contains("fee"); fee && !fee->is_null())
        doc["fee"] = *fee;
    return doc;
}

// Applies one desk action to the profile named by pid. Approve and restore both make it live,
// whatever its status was; verify and unverify change only the flag and leave the status alone.
Reply profileAction(State &st, const Request &req) {
    json::array &profiles = listAt(st.desk, "profiles");
    const QString pid = req.field(QStringLiteral("pid"));
    const QString act = req.field(QStringLiteral("act"));
    json::object *row = rowWithId(profiles, pid);
    if (!row)
        return Reply::json(json::object{{"ok", false}, {"error", "This profile is not available."}});
    if (act == QLatin1String("approve") || act == QLatin1String("restore")) {
        (*row)["status"] = "live";
        (*row)["status_label"] = "Live";
    } else if (act == QLatin1String("hide")) {
        (*row)["status"] = "removed";
        (*row)["status_label"] = "Removed";
    } else if (act == QLatin1String("verify") || act == QLatin1String("unverify")) {
        (*row)["verified"] = act == QLatin1String("verify");
    } else if (act == QLatin1String("delete")) {
        // The row pointer is no longer valid after this, so nothing below may use it.
        eraseWithId(profiles, pid);
    } else {
        return Reply::json(json::object{{"ok", false}, {"error", "Unknown action."}});
    }
    return Reply::ok();
}

// The label of a value in an object of value → label, or the value itself.
json::string labelOf(const json::object &labels, const QString &value) {
    const json::value *label = labels.if_contains(value.toStdString());
    return js(label ? text(label) : value);
}

// Overwrites an existing verification record from the form; records are not created here. The
// record and the options both point into the desk, which is fine as long as no verification is
// added or removed in between.
Reply saveVerification(State &st, const Request &req, const QString &id) {
    json::object *record = rowWithId(listAt(st.desk, "verifications"), id);
    if (!record)
        return Reply::error(404, QStringLiteral("Not Found"), "detail");
    const json::object &options = st.desk.at("options").as_object();
    for (const char *key : {"fee", "paid_ref", "verifier", "summary"})
        (*record)[key] = js(req.field(QString::fromLatin1(key)));
    (*record)["paid"] = req.field(QStringLiteral("paid")) == QLatin1String("1");
    const QString status = req.field(QStringLiteral("status"));
    const QString result = req.field(QStringLiteral("result"));
    (*record)["status"] = js(status);
    (*record)["status_label"] = labelOf(options.at("verify_status").as_object(), status);
    (*record)["result"] = js(result);
    (*record)["result_label"] =
        result.isEmpty() ? json::string() : labelOf(options.at("verify_results").as_object(), result);
    json::array checks;
    // Form fields starting with "c_" are the single checks: "c_job" with the value "ok" becomes
    // the key "job" with the result "ok". The list is rebuilt on each save, so a check that is not
    // sent drops out.
    for (const auto &[key, value] : req.fields)
        if (key.startsWith(QLatin1String("c_")))
            checks.push_back(json::object{{"key", js(key.mid(2))}, {"result", js(value)}});
    (*record)["checks"] = std::move(checks);
    return Reply::ok();
}

} // namespace

void installBiodataRoutes(Service &s) {
    // The handlers copy this pointer, so the State lives as long as they do. The service is
    // captured by reference and must outlive them.
    auto st = std::make_shared<State>();
    // Gives the user's name, or an empty optional, which the handlers test like a boolean.
    const auto signedIn = [&s](const Request &req) { return s.userOf(req); };
    const auto notSignedIn = [] { return Reply::error(401, QStringLiteral("Not signed in."), "detail"); };
    // An empty optional never equals the owner's name, so this is false for a signed-out request
    // too. The handlers still test the sign-in first, to answer 401 there and 403 for another
    // user.
    const auto owner = [&s](const Request &req) { return s.userOf(req) == kOwner; };

    s.route("GET", QStringLiteral("/api/v1/occasions/biodata"), [=, &s](const Request &req, const auto &) {
        return signedIn(req) ? Reply::json(biodataDoc(s, *st)) : notSignedIn();
    });
    // The pattern takes letters as well as digits because "new" is a valid id here.
    s.route("POST", QStringLiteral("/occasions/biodata/(\\w+)"), [=, &s](const Request &req, const auto &m) {
        return signedIn(req) ? saveBiodata(s, *st, req, m.captured(1)) : notSignedIn();
    });
    s.route("GET", QStringLiteral("/media/photo/(\\d+)"), [=](const Request &, const auto &m) {
        const qsizetype n = m.captured(1).toLongLong();
        if (n < 0 || n >= st->photos.size())
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        // Only the bytes are stored, so the type is worked out again from them on each request.
        Reply reply{200, st->photos[n], pictureType(st->photos[n]), {}};
        return reply;
    });
    s.route("GET", QStringLiteral("/biodata/(\\d+)/print"), [=](const Request &, const auto &m) {
        const json::object *row = rowWithId(st->biodata, m.captured(1));
        if (!row)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        // The name goes straight into the markup, so it is escaped first. The single argument
        // fills both places marked %1.
        const QString name = textAt(*row, "name").toHtmlEscaped();
        return Reply{200,
                     QStringLiteral("<!doctype html><title>%1</title><h1>%1</h1>").arg(name).toUtf8(),
                     "text/html; charset=utf-8",
                     {}};
    });

    // The optional p tells a published profile from a biodata, as publishDoc expects.
    s.route("GET", QStringLiteral("/api/v1/occasions/matrimony/publish/(p?\\d+)"),
            [=](const Request &req, const auto &m) {
                if (!signedIn(req))
                    return notSignedIn();
                const std::optional<json::object> doc = publishDoc(*st, m.captured(1));
                return doc ? Reply::json(*doc) : Reply::error(404, QStringLiteral("Not Found"), "detail");
            });
    s.route("POST", QStringLiteral("/occasions/matrimony/publish/(p?\\d+)"),
            [=, &s](const Request &req, const auto &m) {
                const auto user = signedIn(req);
                return user ? publishProfile(s, *st, req, m.captured(1), *user) : notSignedIn();
            });

    s.route("GET", QStringLiteral("/api/v1/occasions/admin/matrimony"),
            [=](const Request &req, const auto &) {
                if (!signedIn(req))
                    return notSignedIn();
                if (!owner(req))
                    return Reply::error(403, kOwnerOnly);
                const QString show = req.queryValue(QStringLiteral("show"));
                // Without a filter in the query the desk opens on the pending profiles.
                return Reply::json(deskDoc(*st, show.isEmpty() ? QStringLiteral("pending") : show));
            });
    s.route("POST", QStringLiteral("/occasions/admin/matrimony"), [=](const Request &req, const auto &) {
        return !signedIn(req) ? notSignedIn()
               : owner(req)   ? profileAction(*st, req)
                              : Reply::error(403, kOwnerOnly);
    });
    s.route("POST", QStringLiteral("/occasions/admin/matrimony/fee"), [=](const Request &req, const auto &) {
        if (!signedIn(req))
            return notSignedIn();
        if (!owner(req))
            return Reply::error(403, kOwnerOnly);
        const QString fee = req.field(QStringLiteral("fee"));
        // An empty field clears the fee by storing null, which deskDoc then leaves out.
        st->desk["fee"] = fee.isEmpty() ? json::value(nullptr) : json::value(js(fee));
        return Reply::ok();
    });
    s.route("POST", QStringLiteral("/occasions/admin/matrimony/verify/(\\d+)"),
            [=](const Request &req, const auto &m) {
                return !signedIn(req) ? notSignedIn()
                       : owner(req)   ? saveVerification(*st, req, m.captured(1))
                                      : Reply::error(403, kOwnerOnly);
            });
}

} // namespace standin
