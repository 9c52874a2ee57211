/*
 * Serves the home document, single occasions and new-occasion templates, and applies posted
 * changes to an occasion's tasks, rites, functions, items and team. A change passes through a
 * wrapper that finds the occasion, runs the action on its document in place and then calls
 * refresh. Refresh derives the buckets, the counts, the work per team member and the home row, so
 * the actions only edit the basic lists. New occasions are built from a template, refreshed and
 * then handed to the service. Ids come from a scan over all occasions, while work is matched to
 * people, and items to functions, by text.
 */
#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QDate>
#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <tuple>

namespace standin {

namespace {

// Reads need a signed-in user, as on the service.
#define STANDIN_REQUIRE_USER(s, req)                                                                         \
    if (!(s).userOf(req))                                                                                    \
    return Reply::error(401, QStringLiteral("Not signed in."), "detail")

// Year, month and day with leading zeros make dates sort as text in calendar order. The sort by
// due date and the filter on good days compare plain strings and depend on this.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

json::string js(const QString &text) {
    return json::string(text.toStdString());
}

// A text field as a JSON text, or null when it is empty.
json::value textOrNull(const QString &text) {
    return text.isEmpty() ? json::value(nullptr) : json::value(js(text));
}

// A missing key, a null and a value of another type all read as empty text, so callers can test
// isEmpty() without caring which it was.
QString textAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
}

// Only signed 64-bit integers are read; a number stored as a double gives 0. Ids and sequence
// numbers therefore have to be written as integers, or the lookups here won't find them.
qint64 intAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_int64() ? v->get_int64() : 0;
}

bool trueAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

// The static empty array gives the function something to return by reference when the list is
// missing, and it lives as long as the program.
const json::array &listAt(const json::object &o, std::string_view key) {
    static const json::array empty;
    const auto *v = o.if_contains(key);
    return v && v->is_array() ? v->get_array() : empty;
}

// Unlike listAt, this writes to the document: a missing field, or one that isn't an array, becomes
// an empty array there. Callers can then loop or append without a check.
json::array &rows(json::object &doc, std::string_view key) {
    json::value &v = doc[key];
    if (!v.is_array())
        v = json::array();
    return v.get_array();
}

// The pointer leads into the list, so it is good only until a row is added to or removed from that
// same list. An unknown id gives null, which callers turn into a refusal.
json::object *rowById(json::object &doc, std::string_view key, qint64 id) {
    for (auto &row : rows(doc, key))
        if (row.is_object() && intAt(row.get_object(), "id") == id)
            return &row.get_object();
    return nullptr;
}

// Works on both kinds of list in a document: rows that are objects with an id, such as tasks, and
// bare id lists, such as the tasks of a phase. The other entries keep their order, and an id that
// isn't there changes nothing.
void removeId(json::array &list, qint64 id) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const json::value &v) {
                                  return (v.is_int64() && v.get_int64() == id) ||
                                         (v.is_object() && intAt(v.get_object(), "id") == id);
                              }),
               list.end());
}

// Looks through every occasion the service holds, so an id is not shared between two occasions.
// With task ids 4 and 9 in one and 12 in another, the next is 13; with no rows at all it is 1.
// Rows not yet stored with the service are not seen.
qint64 nextId(Service &s, std::string_view key) {
    qint64 top = 0;
    for (const qint64 occ : s.occasionIds())
        for (const auto &row : listAt(*s.occasion(occ), key))
            if (row.is_object())
                top = std::max(top, intAt(row.get_object(), "id"));
    return top + 1;
}

// A flag that is missing or not a boolean counts as false, so the first flip sets it to true.
void flip(json::object &row, const char *flag) {
    row[flag] = !trueAt(row, flag);
}

// Declared ahead because refresh calls it before its definition further down.
void workOutAllocation(json::object &doc);

// Works the service's figures out again after a change: the task buckets, the counts per stage
// and per day, and the occasion's row on the home document.
void refresh(Service &s, qint64 id, json::object &doc) {
    // Days are counted from the document's own today and not from the system clock, so the figures
    // follow the day the occasion is served for.
    const QDate today = QDate::fromString(textAt(doc, "today"), kDayFormat);
    std::vector<const json::object *> dated;
    qint64 done = 0, total = 0;
    for (const auto &v : rows(doc, "tasks")) {
        const json::object &t = v.get_object();
        // The total counts all tasks, skipped ones included, and done counts the finished ones.
        // Only tasks that are open, not skipped and dated go on to the buckets.
        ++total;
        done += trueAt(t, "done");
        if (!trueAt(t, "done") && !trueAt(t, "skipped") && !textAt(t, "due").isEmpty())
            dated.push_back(&t);
    }
    // Sorting before filling the buckets makes the five tasks kept under later the nearest ones.
    // Tasks due on the same day stay in document order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto *a, const auto *b) { return textAt(*a, "due") < textAt(*b, "due"); });
    json::array late, soon, later;
    for (const json::object *t : dated) {
        // Due yesterday gives -1 and is late, today to six days ahead gives 0 to 6 and is soon,
        // and seven or more is later. A due text that can't be read as a date gives 0 days and
        // lands in soon.
        const qint64 days = today.daysTo(QDate::fromString(textAt(*t, "due"), kDayFormat));
        if (days < 0)
            late.push_back(intAt(*t, "id"));
        else if (days <= 6)
            soon.push_back(intAt(*t, "id"));
        else if (later.size() < 5)
            later.push_back(intAt(*t, "id"));
    }
    doc["next_up"] =
        json::object{{"late", late}, {"soon", soon}, {"later", later}, {"done", done}, {"total", total}};

    // A phase holds only task ids, so each is looked up to see whether it is done. An id without a
    // matching task adds nothing.
    for (auto &p : rows(doc, "phases")) {
        qint64 phaseDone = 0;
        for (const auto &tid : rows(p.get_object(), "tasks"))
            if (const json::object *t = tid.is_int64() ? rowById(doc, "tasks", tid.get_int64()) : nullptr)
                phaseDone += trueAt(*t, "done");
        p.get_object()["done"] = phaseDone;
    }
    for (auto &d : rows(doc, "days")) {
        json::object &day = d.get_object();
        const QString date = textAt(day, "date");
        // A day's rites are those whose function is listed on that day, found by comparing every
        // listed function id with every rite. Two functions with 3 and 4 rites give a total of 7.
        qint64 ritesDone = 0, rites = 0;
        for (const auto &fid : rows(day, "functions"))
            for (const auto &st : rows(doc, "steps"))
                if (fid.is_int64() && intAt(st.get_object(), "function_id") == fid.get_int64()) {
                    ++rites;
                    ritesDone += trueAt(st.get_object(), "done");
                }
        day["done"] = ritesDone;
        day["total"] = rites;
        // Tasks due on the day are listed whatever their state. The test for an empty date matters
        // because undated tasks also read as empty text and would otherwise all land on a day
        // without a date.
        json::array due;
        for (const auto &t : rows(doc, "tasks"))
            if (!date.isEmpty() && textAt(t.get_object(), "due") == date)
                due.push_back(intAt(t.get_object(), "id"));
        day["tasks"] = std::move(due);
    }
    workOutAllocation(doc);
    // The home document keeps its own row for the occasion, so the counts are copied there to keep
    // both screens in step. If no row has this id, nothing is written.
    for (auto &r : rows(s.home(), "occasions"))
        if (r.is_object() && intAt(r.get_object(), "id") == id) {
            json::object &row = r.get_object();
            row["done"] = done;
            row["total"] = total;
            // Five of twelve tasks done is 41.67 and rounds to 42. An occasion without tasks gets
            // 0, which also avoids dividing by zero.
            row["pct"] = total ? qint64(std::lround(100.0 * double(done) / double(total))) : 0;
            // None late is stored as null and not as 0, while the soon count is always a number.
            row["late"] = late.empty() ? json::value(nullptr) : json::value(qint64(late.size()));
            row["soon"] = qint64(soon.size());
        }
}

// All four fields are replaced, so a form has to post the ones that should stay as well. An empty
// due date becomes null, which takes the task out of the buckets at the next refresh.
void editTask(json::object &task, const Request &req) {
    task["text"] = js(req.field(QStringLiteral("text")));
    task["who"] = textOrNull(req.field(QStringLiteral("who")));
    task["due"] = textOrNull(req.field(QStringLiteral("due")));
    task["notes"] = textOrNull(req.field(QStringLiteral("notes")));
}

// The id has to leave the phases too, because they list tasks by id and would otherwise keep one
// that leads nowhere.
void deleteTask(json::object &doc, qint64 tid) {
    removeId(rows(doc, "tasks"), tid);
    for (auto &p : rows(doc, "phases"))
        removeId(rows(p.get_object(), "tasks"), tid);
}

Reply addTask(Service &s, json::object &doc, const Request &req) {
    const QString text = req.field(QStringLiteral("text")).trimmed();
    if (text.isEmpty())
        return Reply::json(json::object{{"ok", false}, {"error", "Write what needs doing."}});
    // A newly typed phase wins over the chosen one, and the default name is used when both are
    // empty.
    QString phase = req.field(QStringLiteral("new_phase")).trimmed();
    if (phase.isEmpty())
        phase = req.field(QStringLiteral("phase"));
    if (phase.isEmpty())
        phase = QStringLiteral("Our own tasks");
    // The id is taken once, before the row is added, since asking again afterwards would give the
    // next number and the phase would list the wrong task.
    const qint64 tid = nextId(s, "tasks");
    rows(doc, "tasks")
        .push_back(json::object{{"id", tid},
                                {"text", js(text)},
                                {"done", false},
                                {"skipped", false},
                                {"due", textOrNull(req.field(QStringLiteral("due")))},
                                {"who", textOrNull(req.field(QStringLiteral("who")))},
                                {"link", nullptr},
                                {"notes", nullptr}});
    json::array &phases = rows(doc, "phases");
    // Phases are matched by their exact name, so a different spelling or letter case makes a new
    // phase.
    auto it = std::find_if(phases.begin(), phases.end(),
                           [&](const json::value &p) { return textAt(p.get_object(), "name") == phase; });
    if (it == phases.end()) {
        phases.push_back(json::object{{"name", js(phase)}, {"done", 0}, {"tasks", json::array()}});
        // Adding a phase can move the array's storage and leave the old iterator invalid, so it is
        // taken again from the end.
        it = phases.end() - 1;
    }
    rows(it->get_object(), "tasks").push_back(tid);
    return Reply::ok();
}

// The rites of one function in their order.
std::vector<json::object *> ritesOf(json::object &doc, qint64 functionId) {
    // These are pointers into the document's steps, so changes made through them reach the
    // document. They go stale as soon as a rite is added or removed. Rites with the same sequence
    // number keep their document order.
    std::vector<json::object *> out;
    for (auto &st : rows(doc, "steps"))
        if (intAt(st.get_object(), "function_id") == functionId)
            out.push_back(&st.get_object());
    std::stable_sort(out.begin(), out.end(),
                     [](auto *a, auto *b) { return intAt(*a, "seq") < intAt(*b, "seq"); });
    return out;
}

// Moves a rite one place up or down within its function and numbers the rites afresh.
void moveRite(json::object &doc, json::object &rite, int by) {
    // The rite is found by its address, which works because ritesOf points at the same rows as the
    // caller's reference. It must therefore be a row of this document and not a copy.
    std::vector<json::object *> order = ritesOf(doc, intAt(rite, "function_id"));
    const auto at = std::find(order.begin(), order.end(), &rite) - order.begin();
    const auto to = at + by;
    // Moving the first rite up or the last one down leaves the order as it is.
    if (to >= 0 && to < qsizetype(order.size()))
        std::swap(order[size_t(at)], order[size_t(to)]);
    // Numbering from 1 also closes gaps. Rites A, B and C with numbers 1, 2 and 5, where C moves
    // up, end as A 1, C 2 and B 3.
    for (size_t i = 0; i < order.size(); ++i)
        (*order[i])["seq"] = qint64(i + 1);
}

Reply riteAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("add")) {
        const qint64 fid = req.field(QStringLiteral("function_id")).toLongLong();
        // A rite belongs to a function by id, so adding one under an unknown function is refused
        // before anything is written.
        if (!rowById(doc, "functions", fid))
            return Reply::json(json::object{{"ok", false}, {"error", "No such function."}});
        // The new rite goes to the end of its function, one above the highest number: after 1, 2
        // and 5 comes 6. The first rite gets 1.
        const auto existing = ritesOf(doc, fid);
        rows(doc, "steps")
            .push_back(
                json::object{{"id", nextId(s, "steps")},
                             {"function_id", fid},
                             {"seq", existing.empty() ? qint64(1) : intAt(*existing.back(), "seq") + 1},
                             {"at_time", textOrNull(req.field(QStringLiteral("at_time")))},
                             {"text", js(req.field(QStringLiteral("text")))},
                             {"who", textOrNull(req.field(QStringLiteral("who")))},
                             {"notes", nullptr},
                             {"done", false}});
        return Reply::ok();
    }
    // The remaining actions need an existing rite, so the lookup is shared and comes before the
    // action is examined.
    const qint64 sid = req.field(QStringLiteral("sid")).toLongLong();
    json::object *rite = rowById(doc, "steps", sid);
    if (!rite)
        return Reply::json(json::object{{"ok", false}, {"error", "No such rite."}});
    if (act == QLatin1String("toggle")) {
        flip(*rite, "done");
    } else if (act == QLatin1String("edit")) {
        (*rite)["at_time"] = textOrNull(req.field(QStringLiteral("at_time")));
        (*rite)["text"] = js(req.field(QStringLiteral("text")));
        (*rite)["who"] = textOrNull(req.field(QStringLiteral("who")));
        (*rite)["notes"] = textOrNull(req.field(QStringLiteral("notes")));
    } else if (act == QLatin1String("up") || act == QLatin1String("down")) {
        // Up is one place towards the start, hence minus one, because rites are shown by ascending
        // sequence number.
        moveRite(doc, *rite, act == QLatin1String("up") ? -1 : 1);
    } else if (act == QLatin1String("delete")) {
        removeId(rows(doc, "steps"), sid);
    }
    return Reply::ok();
}

// The template of a way, for the variant and good-days start asked for.
std::optional<json::object> templateFor(Service &s, const QString &key, const Request &req) {
    // The fixture is read on the first call and kept for the rest of the run. The template is
    // copied out of it below, so the changes made for one request don't leak into the next.
    static const json::value all = fixture(QStringLiteral("templates.json"));
    const std::string k = key.toStdString();
    json::object tpl;
    if (const auto *found = all.is_object() ? all.get_object().if_contains(k) : nullptr;
        found && found->is_object()) {
        tpl = found->get_object();
    } else {
        // A way or festival of the home document without a template of its own gets a plain one.
        const json::object *row = nullptr;
        // Sections are searched before festivals and neither search stops at a hit, so with a
        // repeated key the last match is used and a festival wins over a way.
        for (const auto &sec : rows(s.home(), "sections"))
            for (const auto &w : listAt(sec.get_object(), "ways"))
                if (textAt(w.get_object(), "key") == key)
                    row = &w.get_object();
        for (const auto &f : rows(s.home(), "festivals"))
            if (textAt(f.get_object(), "key") == key)
                row = &f.get_object();
        // A key found neither among the templates nor on the home document gives no template, and
        // callers answer that with 404.
        if (!row)
            return std::nullopt;
        // The plain template takes its name and emoji from the home row and has one function,
        // named after the way itself.
        tpl["way"] = json::object{{"section", ""},
                                  {"emoji", js(textAt(*row, "emoji"))},
                                  {"name", js(textAt(*row, "name"))},
                                  {"about", ""},
                                  {"n_tasks", 12},
                                  {"functions", json::array{js(textAt(*row, "name"))}},
                                  {"tips", json::array()}};
        // The plain template has no sizes of its own, so it borrows them from this one. at()
        // throws if that template lacks them.
        if (const auto *first = all.is_object() ? all.get_object().if_contains("hindu-wedding") : nullptr)
            tpl["sizes"] = first->get_object().at("sizes");
    }
    // The overrides are copied out and then erased, so they serve only to adjust the template and
    // are not sent with it.
    const json::value byVariant = tpl.contains("by_variant") ? tpl["by_variant"] : json::value();
    tpl.erase("by_variant");
    const QString variant = req.queryValue(QStringLiteral("v"));
    // The variant is applied only when the template lists it. Its fields then replace the fields
    // of the same name in the way, and the others stay: an override holding only functions leaves
    // the name and tips alone.
    for (const auto &v : rows(tpl, "variants"))
        if (!variant.isEmpty() && textAt(v.get_object(), "key") == variant) {
            tpl["variant"] = js(variant);
            if (const auto *o = byVariant.is_object()
                                    ? byVariant.get_object().if_contains(variant.toStdString())
                                    : nullptr)
                for (const auto &kv : o->get_object())
                    tpl["way"].get_object()[kv.key()] = kv.value();
        }
    // Good days before the start are dropped and the start day itself is kept. A template without
    // good days ignores the start and doesn't echo it back.
    const QString start = req.queryValue(QStringLiteral("start"));
    if (!start.isEmpty() && tpl.contains("good")) {
        tpl["start"] = js(start);
        json::array &good = rows(tpl, "good");
        good.erase(
            std::remove_if(good.begin(), good.end(),
                           [&](const json::value &g) { return textAt(g.get_object(), "date") < start; }),
            good.end());
    }
    return tpl;
}

// Makes a new occasion from a template and the details posted with it.
Reply makeOccasion(Service &s, const QString &key, const Request &req) {
    // The template is checked before the title, so an unknown key gives 404 even when the title is
    // blank too.
    const auto tpl = templateFor(s, key, req);
    if (!tpl)
        return Reply::error(404, QStringLiteral("Not Found"), "detail");
    const QString title = req.field(QStringLiteral("title")).trimmed();
    if (title.isEmpty())
        return Reply::json(json::object{{"ok", false}, {"error", "Please give the occasion a name."}});
    // The new occasion lives on the same service day and offers the same sizes as the others.
    QString today = QDate::currentDate().toString(kDayFormat);
    json::array sizes;
    // The last occasion with a today sets the day, while the sizes come from the first occasion
    // that has any. The system date is left standing only when no occasion gives a day.
    for (const qint64 other : s.occasionIds()) {
        if (const QString t = textAt(*s.occasion(other), "today"); !t.isEmpty())
            today = t;
        if (sizes.empty())
            sizes = listAt(*s.occasion(other), "sizes");
    }
    const json::object &way = tpl->at("way").get_object();
    const QString mainDate = req.field(QStringLiteral("main_date"));
    // An empty or unreadable date makes this invalid, and then the planned tasks get no due date
    // and the days to go are null. The posted text itself is still stored as the main date.
    const QDate main = QDate::fromString(mainDate, kDayFormat);
    // New ids start at 101: a last id of 7 gives 101, and a last id of 140 gives 141.
    const qint64 id = std::max<qint64>(100, s.occasionIds().isEmpty() ? 0 : s.occasionIds().last()) + 1;

    json::array functions;
    // Asked once and then counted up by hand, because the new document isn't with the service yet
    // and nextId would return the same number each time. The task ids below work the same way.
    qint64 fid = nextId(s, "functions");
    QStringList names;
    for (const auto &n : listAt(way, "functions"))
        if (n.is_string())
            names << QString::fromStdString(std::string(n.get_string()));
    // Programmes ticked on the form follow the template's own functions, and all of them start on
    // the main date.
    names << req.fieldAll(QStringLiteral("progs"));
    json::array fids;
    for (const QString &name : std::as_const(names)) {
        fids.push_back(fid);
        functions.push_back(json::object{{"id", fid++},
                                         {"name", js(name)},
                                         {"on_date", textOrNull(mainDate)},
                                         {"at_time", nullptr},
                                         {"venue", nullptr},
                                         {"participants", nullptr},
                                         {"steps", nullptr},
                                         {"notes", nullptr}});
    }
    json::array tasks, taskIds;
    qint64 tid = nextId(s, "tasks");
    // Each number is an offset in days from the main date, so -30 falls thirty days before it.
    const std::pair<const char *, int> plan[] = {{"Fix the budget", -60},
                                                 {"Make the guest list", -45},
                                                 {"Book the pandit", -30},
                                                 {"Send the invitations", -20},
                                                 {"Buy the samagri", -3}};
    for (const auto &[text, before] : plan) {
        taskIds.push_back(tid);
        tasks.push_back(
            json::object{{"id", tid++},
                         {"text", text},
                         {"done", false},
                         {"skipped", false},
                         {"due", main.isValid() ? json::value(js(main.addDays(before).toString(kDayFormat)))
                                                : json::value(nullptr)},
                         {"who", nullptr},
                         {"link", nullptr},
                         {"notes", nullptr}});
    }
    // Blank or unreadable input gives 0, so guests and budget are always stored as numbers.
    const auto number = [&](const char *field) {
        return req.field(QString::fromLatin1(field)).trimmed().toDouble();
    };
    // Starts with one phase holding all the planned tasks and one day holding all the functions.
    // The counts and next_up are placeholders that refresh fills in, and the money left equals the
    // budget because nothing is spent yet.
    json::object doc{
        {"occasion",
         json::object{{"title", js(title)},
                      {"emoji", js(textAt(way, "emoji"))},
                      {"main_date", textOrNull(mainDate)},
                      {"city", textOrNull(req.field(QStringLiteral("city")).trimmed())},
                      {"size", js(req.field(QStringLiteral("size")))},
                      {"guests_est", number("guests")},
                      {"budget", number("budget")},
                      {"tradition", textOrNull(req.field(QStringLiteral("variant")))},
                      {"status", "planning"},
                      {"notes", nullptr},
                      {"people", json::object{{"person1", textOrNull(req.field(QStringLiteral("person1")))},
                                              {"person2", textOrNull(req.field(QStringLiteral("person2")))},
                                              {"client", textOrNull(req.field(QStringLiteral("client")))}}}}},
        {"today", js(today)},
        {"days_to_go", main.isValid() ? json::value(QDate::fromString(today, kDayFormat).daysTo(main))
                                      : json::value(nullptr)},
        {"print_url", js(QStringLiteral("%1/occasions/%2/print").arg(s.origin()).arg(id))},
        {"money", json::object{{"planned", number("budget")},
                               {"paid", 0},
                               {"due", 0},
                               {"left", number("budget")},
                               {"rows", json::array()},
                               {"by_who", json::array()},
                               {"gifts_in", 0},
                               {"gifts_out", 0}}},
        {"next_up", json::object()},
        {"phases", json::array{json::object{{"name", "Preparation"}, {"done", 0}, {"tasks", taskIds}}}},
        {"days", json::array{json::object{{"date", textOrNull(mainDate)},
                                          {"is_today", mainDate == today},
                                          {"done", 0},
                                          {"total", 0},
                                          {"functions", fids},
                                          {"tasks", json::array()}}}},
        {"functions", functions},
        {"steps", json::array()},
        {"tasks", tasks},
        {"items", json::array()},
        {"sizes", sizes},
        {"suggest", nullptr},
        {"tools", json::array()},
        {"tips", listAt(way, "tips")}};
    // The row goes in at the front, so the new occasion comes first on the home document. It has
    // to be there before refresh runs, since refresh looks it up by id to write the task counts.
    rows(s.home(), "occasions")
        .insert(rows(s.home(), "occasions").begin(),
                json::object{{"id", id},
                             {"title", js(title)},
                             {"emoji", js(textAt(way, "emoji"))},
                             {"status", "planning"},
                             {"main_date", textOrNull(mainDate)},
                             {"city", textOrNull(req.field(QStringLiteral("city")))},
                             {"days", doc["days_to_go"]}});
    refresh(s, id, doc);
    // The document is refreshed before it is moved into the service, so it is complete from its
    // first reading. It must not be used here after the move.
    s.putOccasion(id, std::move(doc));
    return Reply::json(json::object{{"ok", true}, {"location", js(QStringLiteral("/occasions/%1").arg(id))}});
}

// Who can name several people, separated by semicolons, and each trimmed part must equal the name
// or the role, ignoring case. "Cook; decor team" fits the role "Decor team", but "Cook's helper"
// does not fit "Cook". Empty parts match nobody.
bool sameWho(const QString &who, const QString &name, const QString &role) {
    for (const QString &part : who.split(QLatin1Char(';'))) {
        const QString w = part.trimmed();
        if (!w.isEmpty() && (w.compare(name, Qt::CaseInsensitive) == 0 ||
                             (!role.isEmpty() && w.compare(role, Qt::CaseInsensitive) == 0)))
            return true;
    }
    return false;
}

// The work of each team member (anything whose who is their name or role) and the work given to
// nobody, with the members' duty counts.
void workOutAllocation(json::object &doc) {
    const QDate today = QDate::fromString(textAt(doc, "today"), kDayFormat);
    json::array people;
    for (auto &m : rows(doc, "team")) {
        json::object &member = m.get_object();
        const QString name = textAt(member, "name");
        const QString role = textAt(member, "role");
        qint64 open = 0, late = 0, rites = 0, items = 0, itemsOpen = 0;
        // Counts the member's open tasks per due date, for the busy days worked out below.
        std::map<QString, qint64> perDay;
        for (const auto &v : rows(doc, "tasks")) {
            const json::object &t = v.get_object();
            // Finished and skipped tasks are no longer work for the member, so they count neither
            // as open nor as late.
            if (!sameWho(textAt(t, "who"), name, role) || trueAt(t, "done") || trueAt(t, "skipped"))
                continue;
            ++open;
            const QDate due = QDate::fromString(textAt(t, "due"), kDayFormat);
            // A task due today isn't late, and one without a readable date never is.
            late += due.isValid() && due < today;
            if (due.isValid())
                ++perDay[textAt(t, "due")];
        }
        // Remembers the first rite met for each date and time, which is how double bookings are
        // found.
        std::map<std::pair<QString, QString>, QString> taken;
        json::array clashes;
        for (const auto &v : rows(doc, "steps")) {
            const json::object &st = v.get_object();
            if (!sameWho(textAt(st, "who"), name, role))
                continue;
            // A rite counts as a duty whether or not it is done. It is counted before the date and
            // time are looked at, so untimed rites are duties too but can't clash.
            ++rites;
            // Rites have only a time; their date comes from the function they belong to.
            const json::object *f = rowById(doc, "functions", intAt(st, "function_id"));
            const QString date = f ? textAt(*f, "on_date") : QString();
            const QString at = textAt(st, "at_time");
            if (date.isEmpty() || at.isEmpty())
                continue;
            // The insert fails when the slot is taken, and the entry then still holds the first
            // rite's text. Three rites at one time give two clashes, each pairing the first rite
            // with a later one.
            auto [it, fresh] = taken.emplace(std::pair{date, at}, textAt(st, "text"));
            if (!fresh)
                clashes.push_back(json::array{js(date), js(at), js(it->second), js(textAt(st, "text"))});
        }
        for (const auto &v : rows(doc, "items")) {
            const json::object &item = v.get_object();
            // Only items with a category are duties. The samagri lines have none and are passed
            // over here and in the count of loose items.
            if (textAt(item, "cat").isEmpty() || !sameWho(textAt(item, "who"), name, role))
                continue;
            ++items;
            itemsOpen += !trueAt(item, "got");
        }
        // A day is busy from the third open task due on it; two are not enough.
        json::array busy;
        for (const auto &[day, n] : perDay)
            if (n > 2)
                busy.push_back(json::array{js(day), n});
        // Two open tasks, one rite and three items make 6. Late tasks are not added, as they are
        // already among the open ones. The count is stored before the check, so a member without
        // work is set to 0 but gets no entry under people.
        member["duties"] = open + rites + items;
        if (open + rites + items == 0)
            continue;
        people.push_back(json::object{{"name", js(name)},
                                      {"role", textOrNull(role)},
                                      {"open", open},
                                      {"rites", rites},
                                      {"late", late},
                                      {"heads", json::array()},
                                      {"used", 0},
                                      {"planned", 0},
                                      {"items", items},
                                      {"items_open", itemsOpen},
                                      {"clashes", clashes},
                                      {"busy", busy}});
    }
    // Work whose who is empty belongs to nobody. Work given to a name that fits no team member is
    // not counted here, since its who is filled in.
    qint64 tasks = 0, steps = 0, items = 0;
    for (const auto &v : rows(doc, "tasks"))
        tasks += textAt(v.get_object(), "who").isEmpty() && !trueAt(v.get_object(), "done");
    for (const auto &v : rows(doc, "steps"))
        steps += textAt(v.get_object(), "who").isEmpty();
    for (const auto &v : rows(doc, "items"))
        items += !textAt(v.get_object(), "cat").isEmpty() && textAt(v.get_object(), "who").isEmpty();
    doc["allocation"] = json::object{
        {"people", people},
        {"loose", json::object{{"tasks", tasks}, {"steps", steps}, {"items", items}, {"heads", 0}}}};
}

// Adds rites written one per line as "19:30 | rite | who" (time and who optional).
void addRiteLines(Service &s, json::object &doc, qint64 fid, const QString &text) {
    // Every part is trimmed, so the spaces around the bars don't matter. Parts after the third are
    // ignored.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QStringList parts = line.split(QLatin1Char('|'));
        for (QString &part : parts)
            part = part.trimmed();
        // A line without a bar is the rite alone, so it is moved to the middle place and the time
        // and person stay empty.
        if (parts.size() == 1)
            parts = QStringList{QString(), parts[0], QString()};
        // Drops blank lines, as well as lines with a time but no rite.
        if (parts.value(1).isEmpty())
            continue;
        // The order is read again for each line, because the line before has just added a rite.
        // Three lines under a function whose last number is 2 become 3, 4 and 5.
        const auto existing = ritesOf(doc, fid);
        rows(doc, "steps")
            .push_back(
                json::object{{"id", nextId(s, "steps")},
                             {"function_id", fid},
                             {"seq", existing.empty() ? qint64(1) : intAt(*existing.back(), "seq") + 1},
                             {"at_time", textOrNull(parts.value(0))},
                             {"text", js(parts.value(1))},
                             {"who", textOrNull(parts.value(2))},
                             {"notes", nullptr},
                             {"done", false}});
    }
}

// The null category is what marks the row as samagri. It is tied to its function by name, which is
// why renaming or deleting a function has to go through the items.
void addSamagri(Service &s, json::object &doc, const QString &function, const QString &item,
                const QString &qty) {
    rows(doc, "items")
        .push_back(json::object{{"id", nextId(s, "items")},
                                {"item", js(item)},
                                {"qty", textOrNull(qty)},
                                {"got", false},
                                {"function", textOrNull(function)},
                                {"cat", nullptr},
                                {"who", nullptr}});
}

// Puts a function on the day of its date (a day is made when there is none).
void placeOnDay(json::object &doc, qint64 fid, const QString &date) {
    // The function is taken off every day first, so a changed date moves it and doesn't leave it
    // on two days. A day that becomes empty this way stays in the list.
    for (auto &d : rows(doc, "days"))
        removeId(rows(d.get_object(), "functions"), fid);
    json::array &days = rows(doc, "days");
    // A day without a date reads as empty text, so functions without a date gather on one undated
    // day.
    for (auto &d : days)
        if (textAt(d.get_object(), "date") == date) {
            rows(d.get_object(), "functions").push_back(fid);
            return;
        }
    // The zero counts and the empty task list hold only until the refresh that follows the action.
    days.push_back(json::object{{"date", textOrNull(date)},
                                {"is_today", date == textAt(doc, "today")},
                                {"done", 0},
                                {"total", 0},
                                {"functions", json::array{fid}},
                                {"tasks", json::array()}});
}

// A new function: a programme of the library copied in (its rites, samagri and tasks), or a new
// one by name.
Reply addFunction(Service &s, json::object &doc, const Request &req) {
    // A chosen programme gives the function its name, and the typed name is used only when none is
    // chosen.
    const QString prog = req.field(QStringLiteral("prog"));
    const QString name = prog.isEmpty() ? req.field(QStringLiteral("name")).trimmed() : prog;
    if (name.isEmpty())
        return Reply::json(json::object{{"ok", false}, {"error", "Give the function a name."}});
    // Points into the library, which this function doesn't change, so it stays good while rows are
    // added to the other lists. It stays null for a typed name or a programme without content, and
    // then only the posted details are used.
    const json::object *content = nullptr;
    for (const auto &l : rows(doc, "library"))
        if (textAt(l.get_object(), "name") == prog && l.get_object().contains("prog") &&
            l.get_object().at("prog").is_object())
            content = &l.get_object().at("prog").get_object();
    QStringList participants;
    if (content)
        for (const auto &p : listAt(*content, "participants"))
            if (p.is_string())
                participants << QString::fromStdString(std::string(p.get_string()));
    // Participants typed on the form replace those of the programme; they are not added to them.
    if (const QString who = req.field(QStringLiteral("participants")).trimmed(); !who.isEmpty())
        participants = QStringList{who};
    const QString date = req.field(QStringLiteral("on_date"));
    const qint64 fid = nextId(s, "functions");
    rows(doc, "functions")
        .push_back(json::object{{"id", fid},
                                {"name", js(name)},
                                {"on_date", textOrNull(date)},
                                {"at_time", textOrNull(req.field(QStringLiteral("at_time")))},
                                {"venue", nullptr},
                                {"participants", textOrNull(participants.join(QStringLiteral("; ")))},
                                {"steps", nullptr},
                                {"notes", nullptr}});
    placeOnDay(doc, fid, date);
    if (content) {
        // Each library rite is an array of time, rite and person. Joining it with bars lets the
        // line parser used for typed rites take it: "19:30", "Garlands" and "Cook" become "19:30 |
        // Garlands | Cook". Entries that aren't text become empty parts, so the others keep their
        // places.
        for (const auto &st : listAt(*content, "steps")) {
            QStringList parts;
            for (const auto &p : st.is_array() ? st.get_array() : json::array())
                parts << (p.is_string() ? QString::fromStdString(std::string(p.get_string())) : QString());
            addRiteLines(s, doc, fid, parts.join(QStringLiteral(" | ")));
        }
        for (const auto &thing : listAt(*content, "samagri"))
            if (thing.is_string())
                addSamagri(s, doc, name, QString::fromStdString(std::string(thing.get_string())), QString());
    }
    // Rites typed on the form come after those of the programme, as numbering goes on from the
    // last one.
    addRiteLines(s, doc, fid, req.field(QStringLiteral("steps")));
    return Reply::ok();
}

Reply functionAction(json::object &doc, qint64 fid, const Request &req) {
    json::object *function = rowById(doc, "functions", fid);
    if (!function)
        return Reply::json(json::object{{"ok", false}, {"error", "No such function."}});
    // Items refer to the function by name, so the old name is read before the row is changed or
    // removed.
    const QString oldName = textAt(*function, "name");
    if (req.field(QStringLiteral("act")) == QLatin1String("delete")) {
        // From here on the function pointer is stale, so the clean-up works from the id and the
        // saved name.
        removeId(rows(doc, "functions"), fid);
        for (auto &d : rows(doc, "days"))
            removeId(rows(d.get_object(), "functions"), fid);
        json::array &steps = rows(doc, "steps");
        // Rites can't stand without their function, so they go with it. Tasks are left alone
        // because they carry no function id.
        steps.erase(std::remove_if(
                        steps.begin(), steps.end(),
                        [fid](const json::value &v) { return intAt(v.get_object(), "function_id") == fid; }),
                    steps.end());
        json::array &items = rows(doc, "items");
        // Removes only the samagri of this function; items with a category are arrangements and
        // stay.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const json::value &v) {
                                       return textAt(v.get_object(), "cat").isEmpty() &&
                                              textAt(v.get_object(), "function") == oldName;
                                   }),
                    items.end());
        return Reply::ok();
    }
    const QString name = req.field(QStringLiteral("name")).trimmed();
    if (name.isEmpty())
        return Reply::json(json::object{{"ok", false}, {"error", "Give the function a name."}});
    (*function)["name"] = js(name);
    (*function)["on_date"] = textOrNull(req.field(QStringLiteral("on_date")));
    (*function)["at_time"] = textOrNull(req.field(QStringLiteral("at_time")));
    (*function)["venue"] = textOrNull(req.field(QStringLiteral("venue")));
    (*function)["participants"] = textOrNull(req.field(QStringLiteral("participants")));
    (*function)["notes"] = textOrNull(req.field(QStringLiteral("notes")));
    // Carries a new name over to the items, which would otherwise still point at the old one.
    for (auto &v : rows(doc, "items"))
        if (textAt(v.get_object(), "function") == oldName)
            v.get_object()["function"] = js(name);
    // Puts the function on the day of its new date, even if the date is unchanged. An empty date
    // moves it to the undated day.
    placeOnDay(doc, fid, req.field(QStringLiteral("on_date")));
    return Reply::ok();
}

Reply itemAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("add")) {
        const QString item = req.field(QStringLiteral("item")).trimmed();
        if (item.isEmpty())
            return Reply::json(json::object{{"ok", false}, {"error", "Write what is needed."}});
        // The form having a category field at all is what tells an arrangement from samagri. An
        // arrangement gets a category and a person but no function, while samagri gets a function
        // and neither of the others.
        if (!req.fieldAll(QStringLiteral("cat")).isEmpty()) {
            rows(doc, "items")
                .push_back(json::object{{"id", nextId(s, "items")},
                                        {"item", js(item)},
                                        {"qty", textOrNull(req.field(QStringLiteral("qty")))},
                                        {"got", false},
                                        {"function", nullptr},
                                        {"cat", js(req.field(QStringLiteral("cat")))},
                                        {"who", textOrNull(req.field(QStringLiteral("who")))}});
        } else {
            addSamagri(s, doc, req.field(QStringLiteral("function")), item, req.field(QStringLiteral("qty")));
        }
        return Reply::ok();
    }
    const qint64 iid = req.field(QStringLiteral("iid")).toLongLong();
    // The row pointer serves the toggle and the edit; after a delete it must not be used.
    json::object *row = rowById(doc, "items", iid);
    if (!row)
        return Reply::json(json::object{{"ok", false}, {"error", "No such item."}});
    // An edit replaces the item, quantity, person and function, while the category and the got
    // flag keep their values.
    if (act == QLatin1String("toggle")) {
        flip(*row, "got");
    } else if (act == QLatin1String("delete")) {
        removeId(rows(doc, "items"), iid);
    } else if (act == QLatin1String("edit")) {
        (*row)["item"] = js(req.field(QStringLiteral("item")));
        (*row)["qty"] = textOrNull(req.field(QStringLiteral("qty")));
        (*row)["who"] = textOrNull(req.field(QStringLiteral("who")));
        (*row)["function"] = textOrNull(req.field(QStringLiteral("function")));
    }
    return Reply::ok();
}

// Works out the usual men and material from the guests expected; lines already there stay.
Reply makeArrangements(Service &s, json::object &doc) {
    // The estimate may be stored as an integer or a double, and both are read. 100 is used only
    // when there is no number at all; a stored 0 stays 0.
    const qint64 guests = [&] {
        const auto *o = doc.if_contains("occasion");
        const auto *g = o && o->is_object() ? o->get_object().if_contains("guests_est") : nullptr;
        return g && g->is_number() ? qint64(g->to_number<double>()) : qint64(100);
    }();
    // For 200 guests this gives 200 chairs, 600 plates, 10 cans and 8 waiters. The divisions drop
    // the remainder, so for 30 guests both come to 1, and the minimum then raises the waiters to
    // 2.
    const std::tuple<const char *, const char *, QString> plan[] = {
        {"Tent & decor", "Chairs", QString::number(guests)},
        {"Catering", "Plates", QString::number(guests * 3)},
        {"Catering", "Drinking water (20 l cans)", QString::number(std::max<qint64>(1, guests / 20))},
        {"Staff & helpers", "Waiters", QString::number(std::max<qint64>(2, guests / 25))},
        {"Sound & light", "Generator backup", QStringLiteral("1")}};
    for (const auto &[cat, item, qty] : plan) {
        // A line is recognised by its category and item together, not by its quantity. Running
        // this again adds nothing, and quantities the family has changed are left as they are.
        bool there = false;
        for (const auto &v : rows(doc, "items"))
            there = there || (textAt(v.get_object(), "cat") == QLatin1String(cat) &&
                              textAt(v.get_object(), "item") == QLatin1String(item));
        if (!there)
            rows(doc, "items")
                .push_back(json::object{{"id", nextId(s, "items")},
                                        {"item", item},
                                        {"qty", js(qty)},
                                        {"got", false},
                                        {"function", nullptr},
                                        {"cat", cat},
                                        {"who", nullptr}});
    }
    return Reply::ok();
}

Reply teamAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    // A random 64-bit number written in base 36, which is at most 13 characters long. It becomes
    // the last part of the member's duty link.
    const auto newKey = [] { return QString::number(QRandomGenerator::global()->generate64(), 36); };
    const QString cardBase = QStringLiteral("https://events.keldra.in/duty/");
    if (act == QLatin1String("add")) {
        const QString name = req.field(QStringLiteral("name")).trimmed();
        if (name.isEmpty())
            return Reply::json(json::object{{"ok", false}, {"error", "Give the name."}});
        // The duty count starts at 0 and is set by the refresh that follows, which may already
        // find work under the new name or role.
        rows(doc, "team")
            .push_back(json::object{{"id", nextId(s, "team")},
                                    {"name", js(name)},
                                    {"role", textOrNull(req.field(QStringLiteral("role")))},
                                    {"phone", textOrNull(req.field(QStringLiteral("phone")))},
                                    {"duties", 0},
                                    {"duty_url", js(cardBase + newKey())}});
        return Reply::ok();
    }
    const qint64 mid = req.field(QStringLiteral("mid")).toLongLong();
    json::object *member = rowById(doc, "team", mid);
    if (!member)
        return Reply::json(json::object{{"ok", false}, {"error", "No such member."}});
    // An edit leaves the duty link alone; only "newkey" replaces it. Work is matched by text, so
    // after a change of name or role the next refresh counts whatever fits the new one.
    if (act == QLatin1String("edit")) {
        (*member)["name"] = js(req.field(QStringLiteral("name")));
        (*member)["role"] = textOrNull(req.field(QStringLiteral("role")));
        (*member)["phone"] = textOrNull(req.field(QStringLiteral("phone")));
    } else if (act == QLatin1String("newkey")) {
        (*member)["duty_url"] = js(cardBase + newKey());
    } else if (act == QLatin1String("delete")) {
        removeId(rows(doc, "team"), mid);
    }
    return Reply::ok();
}

} // namespace

// The handlers hold the service by reference, so it has to outlive its routes.
void installOccasionRoutes(Service &s) {
    // The work per team member is worked out from the documents as served, and again after every
    // change.
    for (const qint64 id : s.occasionIds())
        workOutAllocation(*s.occasion(id));

    s.route("GET", QStringLiteral("/api/v1/occasions/home"), [&s](const Request &req, const auto &) {
        STANDIN_REQUIRE_USER(s, req);
        return Reply::json(s.home());
    });

    s.route("GET", QStringLiteral("/api/v1/occasions/(\\d+)"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        // The served document already holds its derived figures, as they are worked out at changes
        // and not at reading.
        const json::object *doc = s.occasion(m.captured(1).toLongLong());
        if (!doc)
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        return Reply::json(*doc);
    });

    s.route("GET", QStringLiteral("/api/v1/occasions/new/([^/]+)"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        const auto tpl = templateFor(s, m.captured(1), req);
        return tpl ? Reply::json(*tpl) : Reply::error(404, QStringLiteral("Not Found"), "detail");
    });

    s.route("POST", QStringLiteral("/occasions/new/([^/]+)"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        return makeOccasion(s, m.captured(1), req);
    });

    // Everything else on an occasion is accepted as it stands.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/.*"), [&s](const Request &req, const auto &m) {
        STANDIN_REQUIRE_USER(s, req);
        if (!s.occasion(m.captured(1).toLongLong()))
            return Reply::error(404, QStringLiteral("Not Found"), "detail");
        return Reply::ok();
    });

    // The actions the demo shows at once: on tasks, rites and items.
    const auto onOccasion = [&s](auto change) {
        // The action is captured by value, because the returned handler lives on after the call
        // that made it.
        return [&s, change](const Request &req, const QRegularExpressionMatch &m) {
            STANDIN_REQUIRE_USER(s, req);
            const qint64 id = m.captured(1).toLongLong();
            json::object *doc = s.occasion(id);
            if (!doc)
                return Reply::error(404, QStringLiteral("Not Found"), "detail");
            // The reply is held back until the figures are worked out again. This happens after a
            // refusal too, which does no harm because the figures are derived afresh from the
            // lists.
            Reply reply = change(*doc, req, m);
            refresh(s, id, *doc);
            return reply;
        };
    };

    s.route("POST", QStringLiteral("/occasions/(\\d+)/task/(\\d+)"),
            onOccasion([](json::object &doc, const Request &req, const QRegularExpressionMatch &m) {
                const qint64 tid = m.captured(2).toLongLong();
                json::object *task = rowById(doc, "tasks", tid);
                if (!task)
                    return Reply::json(json::object{{"ok", false}, {"error", "No such task."}});
                const QString act = req.field(QStringLiteral("act"));
                if (act == QLatin1String("toggle")) {
                    // Marking a task done or open again also ends its skipped state. Skipping, in
                    // turn, leaves the done flag as it is.
                    flip(*task, "done");
                    (*task)["skipped"] = false;
                } else if (act == QLatin1String("skip")) {
                    flip(*task, "skipped");
                } else if (act == QLatin1String("edit")) {
                    editTask(*task, req);
                } else if (act == QLatin1String("delete")) {
                    // Goes by id and not by the task pointer, since the row disappears and the
                    // phases know only the id.
                    deleteTask(doc, tid);
                }
                return Reply::ok();
            }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/task-add"),
            onOccasion(
                [&s](json::object &doc, const Request &req, const auto &) { return addTask(s, doc, req); }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/step"),
            onOccasion([&s](json::object &doc, const Request &req, const auto &) {
                return riteAction(s, doc, req);
            }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/item"),
            onOccasion([&s](json::object &doc, const Request &req, const auto &) {
                return itemAction(s, doc, req);
            }));

    s.route("POST", QStringLiteral("/occasions/(\\d+)/function-add"),
            onOccasion([&s](json::object &doc, const Request &req, const auto &) {
                return addFunction(s, doc, req);
            }));

    // The second number in the path is the function. The action doesn't need the service, because
    // it only changes or removes rows and hands out no new ids.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/function/(\\d+)"),
            onOccasion([](json::object &doc, const Request &req, const QRegularExpressionMatch &m) {
                return functionAction(doc, m.captured(2).toLongLong(), req);
            }));

    // The request is ignored, as the quantities come from the guest estimate stored in the
    // document.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/arrange/make"),
            onOccasion(
                [&s](json::object &doc, const Request &, const auto &) { return makeArrangements(s, doc); }));

    // Team changes need the refresh as much as task changes do, because names and roles decide
    // whose work is whose.
    s.route("POST", QStringLiteral("/occasions/(\\d+)/team"),
            onOccasion([&s](json::object &doc, const Request &req, const auto &) {
                return teamAction(s, doc, req);
            }));
}

} // namespace standin
