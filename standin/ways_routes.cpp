#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace standin {

namespace {

json::string js(const QString &text) {
    return json::string(text.toStdString());
}

QString textAt(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()))
                               : QString();
}

bool trueAt(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

json::array &waysOf(json::value &section) {
    json::value &ways = section.as_object()["ways"];
    if (!ways.is_array())
        ways = json::array();
    return ways.get_array();
}

// The ways as the service keeps them: the list by section, each way with its text (and, for a
// changed built-in way, its original text).
struct Ways {
    json::object doc;

    json::array &sections() {
        json::value &list = doc["sections"];
        if (!list.is_array())
            list = json::array();
        return list.get_array();
    }

    json::object *find(const QString &key) {
        for (json::value &section : sections())
            for (json::value &way : waysOf(section))
                if (textAt(way.as_object(), "key") == key)
                    return &way.as_object();
        return nullptr;
    }

    void remove(const QString &key) {
        for (json::value &section : sections()) {
            json::array &ways = waysOf(section);
            for (auto it = ways.begin(); it != ways.end(); ++it)
                if (textAt(it->as_object(), "key") == key) {
                    ways.erase(it);
                    return;
                }
        }
    }

    // The section a new way goes into: the one its text names, else the last.
    json::array &sectionFor(const QString &name) {
        json::array &list = sections();
        for (json::value &section : list)
            if (textAt(section.as_object(), "key") == name)
                return waysOf(section);
        if (list.empty())
            list.push_back(json::object{{"key", "social"}, {"emoji", "🎉"}, {"label", "Get-togethers"}});
        return waysOf(list.back());
    }

    // A key made from a name that no way has yet.
    QString newKey(const QString &name) {
        QString base =
            name.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        base.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
        if (base.isEmpty() || base == QLatin1String("new"))
            base = QStringLiteral("our-way");
        QString key = base;
        for (int n = 2; find(key); ++n)
            key = base + QLatin1Char('-') + QString::number(n);
        return key;
    }
};

// The value of a heading line of a way's text ("name: …"), trimmed.
QString heading(const QString &text, const QString &name) {
    const QString start = name + QLatin1Char(':');
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            return line.mid(start.size()).trimmed();
    return {};
}

// The lines of a text that are no line of a way, each as "Line n: …".
QStringList badLines(const QString &text) {
    static const QRegularExpression good(
        QStringLiteral("^(|(name|emoji|section|tradition|guests|per_guest|about|samagri):.*|## .+|[-+]\\d+ "
                       "*\\|.*|== .+|- .+|\\$ .+\\| *\\d+ *)$"));
    QStringList bad;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!good.match(line).hasMatch())
            bad << QStringLiteral("Line %1: %2").arg(i + 1).arg(line);
    }
    if (heading(text, QStringLiteral("name")).isEmpty())
        bad.prepend(QStringLiteral("A way needs a name: write it after \"name:\"."));
    return bad;
}

// Takes the name, emoji and tradition of a way from its text.
void writeText(json::object &way, const QString &text) {
    way["text"] = js(text);
    way["name"] = js(heading(text, QStringLiteral("name")));
    const QString emoji = heading(text, QStringLiteral("emoji"));
    way["emoji"] = js(emoji.isEmpty() ? QStringLiteral("🎉") : emoji);
    way["tradition"] = js(heading(text, QStringLiteral("tradition")));
}

json::object ownWay(const QString &key, const QString &text) {
    json::object way{
        {"key", js(key)}, {"own", true}, {"changed", false}, {"hidden", false}, {"builtin", false}};
    writeText(way, text);
    return way;
}

Reply done(const QString &key) {
    return Reply::json(
        json::object{{"ok", true}, {"location", js(QStringLiteral("/occasions/ways/") + key)}});
}

Reply refused(const QString &error) {
    return Reply::json(json::object{{"ok", false}, {"error", js(error)}});
}

// The list without the texts: what the ways list shows.
json::object listDoc(Ways &ways) {
    json::array sections;
    for (json::value &section : ways.sections()) {
        json::array rows;
        for (json::value &way : waysOf(section)) {
            json::object row = way.as_object();
            for (const char *key : {"text", "original", "builtin"})
                row.erase(key);
            rows.push_back(std::move(row));
        }
        const json::object &s = section.as_object();
        sections.push_back(json::object{
            {"emoji", js(textAt(s, "emoji"))}, {"label", js(textAt(s, "label"))}, {"ways", std::move(rows)}});
    }
    return json::object{{"sections", std::move(sections)}};
}

// The home document lists the ways that are not hidden.
void showOnHome(Service &s, Ways &ways) {
    json::array sections;
    for (json::value &section : ways.sections()) {
        json::array rows;
        for (json::value &way : waysOf(section)) {
            const json::object &w = way.as_object();
            if (trueAt(w, "hidden"))
                continue;
            rows.push_back(
                json::object{{"key", w.at("key")},
                             {"emoji", w.at("emoji")},
                             {"name", w.at("name")},
                             {"tradition", w.at("tradition")},
                             {"own", trueAt(w, "own") ? json::value(true) : json::value(nullptr)}});
        }
        const json::object &s = section.as_object();
        sections.push_back(
            json::object{{"label", s.at("label")}, {"emoji", s.at("emoji")}, {"ways", std::move(rows)}});
    }
    s.home()["sections"] = std::move(sections);
}

Reply save(Ways &ways, const QString &key, const QString &text) {
    const QStringList bad = badLines(text);
    if (!bad.isEmpty())
        return refused(bad.join(QLatin1Char('\n')));
    if (key == QLatin1String("new")) {
        const QString made = ways.newKey(heading(text, QStringLiteral("name")));
        ways.sectionFor(heading(text, QStringLiteral("section"))).push_back(ownWay(made, text));
        return done(made);
    }
    json::object *way = ways.find(key);
    if (!way)
        return Reply::error(404, QStringLiteral("Not Found"), "detail");
    if (trueAt(*way, "builtin") && !trueAt(*way, "own")) {
        (*way)["original"] = (*way)["text"];
        (*way)["own"] = true;
        (*way)["changed"] = true;
    }
    writeText(*way, text);
    return done(key);
}

Reply copy(Ways &ways, const QString &key, const QString &text) {
    const QStringList bad = badLines(text);
    if (!bad.isEmpty())
        return refused(bad.join(QLatin1Char('\n')));
    if (!ways.find(key))
        return Reply::error(404, QStringLiteral("Not Found"), "detail");
    const QString made = ways.newKey(heading(text, QStringLiteral("name")));
    ways.sectionFor(heading(text, QStringLiteral("section"))).push_back(ownWay(made, text));
    return done(made);
}

Reply act(Service &s, Ways &ways, const QString &key, const Request &req) {
    const QString what = req.field(QStringLiteral("act"));
    const QString text = req.field(QStringLiteral("text"));
    Reply reply = refused(QStringLiteral("Unknown action."));
    json::object *way = ways.find(key);
    if (what == QLatin1String("save")) {
        reply = save(ways, key, text);
    } else if (what == QLatin1String("copy")) {
        reply = copy(ways, key, text);
    } else if (!way) {
        return Reply::error(404, QStringLiteral("Not Found"), "detail");
    } else if (what == QLatin1String("show") || what == QLatin1String("hide")) {
        (*way)["hidden"] = what == QLatin1String("hide");
        reply = Reply::ok();
    } else if (what == QLatin1String("reset")) {
        if (!trueAt(*way, "builtin") || !trueAt(*way, "own"))
            return refused(QStringLiteral("Only a built-in way that you changed goes back to its original."));
        writeText(*way, textAt(*way, "original"));
        way->erase("original");
        (*way)["own"] = false;
        (*way)["changed"] = false;
        reply = Reply::ok();
    } else if (what == QLatin1String("delete")) {
        if (!trueAt(*way, "own") || trueAt(*way, "builtin"))
            return refused(QStringLiteral("Only a way of your own can be deleted."));
        ways.remove(key);
        reply = Reply::ok();
    }
    showOnHome(s, ways);
    return reply;
}

// The text of a way made from an occasion: its name and tradition, its tasks and functions.
QString textOf(const json::object &doc) {
    const json::object empty;
    const json::value *o = doc.if_contains("occasion");
    const json::object &occasion = o && o->is_object() ? o->get_object() : empty;
    QString text =
        QStringLiteral("name: %1\nemoji: %2\nsection: social\ntradition: %3\n\n## Plan\n")
            .arg(textAt(occasion, "title"), textAt(occasion, "emoji"), textAt(occasion, "tradition"));
    const auto rows = [&doc](std::string_view key) {
        const json::value *v = doc.if_contains(key);
        return v && v->is_array() ? v->get_array() : json::array();
    };
    for (const json::value &task : rows("tasks"))
        if (task.is_object())
            text += QStringLiteral("-30 | %1 | %2 | \n")
                        .arg(textAt(task.get_object(), "text"), textAt(task.get_object(), "who"));
    for (const json::value &function : rows("functions"))
        if (function.is_object())
            text += QStringLiteral("\n== %1 | 0 | %2\n")
                        .arg(textAt(function.get_object(), "name"), textAt(function.get_object(), "at_time"));
    return text;
}

} // namespace

// The ways: the list by section, one way's text, and the actions on a way (show, hide, save,
// copy, reset, delete). Saving an occasion as a way makes a way of the family's own here.
void installWaysRoutes(Service &s) {
    auto ways = std::make_shared<Ways>();
    if (const json::value doc = fixture(QStringLiteral("ways.json")); doc.is_object())
        ways->doc = doc.get_object();

    const auto signedIn = [&s](auto handle) {
        return [&s, handle](const Request &req, const QRegularExpressionMatch &m) {
            if (!s.userOf(req))
                return Reply::error(401, QStringLiteral("Not signed in."), "detail");
            return handle(req, m);
        };
    };

    s.route("GET", QStringLiteral("/api/v1/occasions/ways"),
            signedIn([ways](const Request &, const QRegularExpressionMatch &) {
                return Reply::json(listDoc(*ways));
            }));

    s.route("GET", QStringLiteral("/api/v1/occasions/ways/(.+)"),
            signedIn([ways](const Request &, const QRegularExpressionMatch &m) {
                const json::object *way = ways->find(m.captured(1));
                if (!way)
                    return Reply::error(404, QStringLiteral("Not Found"), "detail");
                return Reply::json(json::object{{"key", way->at("key")},
                                                {"name", way->at("name")},
                                                {"own", trueAt(*way, "own")},
                                                {"builtin", trueAt(*way, "builtin")},
                                                {"text", way->at("text")}});
            }));

    s.route("POST", QStringLiteral("/occasions/ways/(.+)"),
            signedIn([&s, ways](const Request &req, const QRegularExpressionMatch &m) {
                return act(s, *ways, m.captured(1), req);
            }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/save-way"),
            signedIn([&s, ways](const Request &, const QRegularExpressionMatch &m) {
                const json::object *doc = s.occasion(m.captured(1).toLongLong());
                if (!doc)
                    return Reply::error(404, QStringLiteral("Not Found"), "detail");
                const QString text = textOf(*doc);
                const QString key = ways->newKey(heading(text, QStringLiteral("name")));
                ways->sectionFor(QStringLiteral("social")).push_back(ownWay(key, text));
                showOnHome(s, *ways);
                return done(key);
            }));
}

} // namespace standin
