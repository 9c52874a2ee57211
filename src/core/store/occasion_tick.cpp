/*
 * Finds the row of an occasion's JSON document that a tick names, then reads or inverts its flag.
 * The end of the path picks the list and the flag, and the row id comes from the path for a task
 * or from the form for a step or an item. flip and state share this lookup, so what state reports
 * is read from the same flag that flip changes. Neither looks at the form's "act", so telling a
 * toggle from another action is up to the caller, through isToggle.
 */
#include "core/store/occasion_tick.h"

#include <QRegularExpression>

namespace occasiontick {

namespace {

std::optional<qint64> integerOf(const QString &text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The parser may hold a whole number as signed or unsigned, so both are tried; an id stored as
// text or as a fraction never matches. The sign test keeps -1 from turning into the largest
// unsigned number and matching that.
bool idEquals(const json::value &v, qint64 id) {
    if (v.is_int64())
        return v.get_int64() == id;
    if (v.is_uint64())
        return id >= 0 && v.get_uint64() == quint64(id);
    return false;
}

// The rows of a copy of an occasion that a tick changes, and the flag it changes in them: the
// task, rite or item it names.
struct TickTarget {
    const char *rows = nullptr;
    const char *flag = nullptr;
    std::vector<json::object *> matches;
};

// The matches point into doc, so they hold only while its rows are neither moved nor removed. An
// unknown path, a missing list or an unreadable id gives no matches.
TickTarget tickTarget(json::object &doc, const QString &path, const Fields &form) {
    static const QRegularExpression taskRe(QStringLiteral("/task/(\\d+)$"));
    TickTarget target;
    std::optional<qint64> rowId;
    // For "/occasions/7/task/12" this captures 12; the 7 is left to occasionIdOf.
    if (const auto m = taskRe.match(path); m.hasMatch()) {
        target = {"tasks", "done", {}};
        rowId = integerOf(m.captured(1));
    } else if (path.endsWith(QLatin1String("/step"))) {
        target = {"steps", "done", {}};
        rowId = integerOf(fieldValue(form, QStringLiteral("sid")));
    } else if (path.endsWith(QLatin1String("/item"))) {
        target = {"items", "got", {}};
        rowId = integerOf(fieldValue(form, QStringLiteral("iid")));
    }
    json::value *rows = target.rows ? doc.if_contains(target.rows) : nullptr;
    if (!rows || !rows->is_array() || !rowId)
        return target;
    for (auto &row : rows->get_array()) {
        if (!row.is_object())
            continue;
        const auto *rid = row.get_object().if_contains("id");
        if (rid && idEquals(*rid, *rowId))
            target.matches.push_back(&row.get_object());
    }
    return target;
}

// A flag that is missing or not a boolean counts as unset, so flip turns it to true.
bool flagIsSet(const json::object &row, const char *flag) {
    const auto *v = row.if_contains(flag);
    return v && v->is_bool() && v->get_bool();
}

} // namespace

std::optional<qint64> occasionIdOf(const QString &path) {
    static const QRegularExpression re(QStringLiteral("^/occasions/(\\d+)/"));
    const auto m = re.match(path);
    return m.hasMatch() ? integerOf(m.captured(1)) : std::nullopt;
}

QString documentPath(qint64 id) {
    return QStringLiteral("/api/v1/occasions/%1").arg(id);
}

bool isToggle(const Fields &form) {
    return fieldValue(form, QStringLiteral("act")) == QLatin1String("toggle");
}

void flip(json::object &doc, const QString &path, const Fields &form) {
    const TickTarget target = tickTarget(doc, path, form);
    // Rows that share the id are all changed, each from its own present value.
    for (json::object *row : target.matches) {
        (*row)[target.flag] = !flagIsSet(*row, target.flag);
        // The view compares the text; two char pointers would compare addresses. Steps use "done"
        // as well, so their "skipped" is cleared too, while items are left alone.
        if (std::string_view(target.flag) == "done")
            (*row)["skipped"] = false;
    }
}

std::optional<bool> state(json::object &doc, const QString &path, const Fields &form) {
    const TickTarget target = tickTarget(doc, path, form);
    if (target.matches.empty())
        return std::nullopt;
    return flagIsSet(*target.matches.front(), target.flag);
}

} // namespace occasiontick
