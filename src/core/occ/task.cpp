#include "core/occ/task.h"

#include "core/occ/occ.h"
#include "core/util/read_rows.h"

#include <QDate>

namespace {

// The document's dates are "YYYY-MM-DD"; anything else does not read as a day.
QDate dayOf(const QString &text) {
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// The service's day, or no day when the document's is not a text.
QString todayOf(const Occ &occ) {
    try {
        return occ.today();
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "the service's day does not read:" << e.what();
        return {};
    }
}

} // namespace

bool isLateOn(const json::object &row, const QString &today) {
    if (isTrue(row, "done") || isTrue(row, "skipped"))
        return false;
    const QDate due = dayOf(str(row, "due"));
    const QDate now = dayOf(today);
    return due.isValid() && now.isValid() && due < now;
}

Task readTask(const json::object &row, const QString &today) {
    Task task;
    task.id = intOf(row, "id");
    task.text = str(row, "text");
    task.done = isTrue(row, "done");
    task.skipped = isTrue(row, "skipped");
    task.due = optStr(row, "due");
    task.who = optStr(row, "who");
    task.link = optStr(row, "link");
    task.notes = optStr(row, "notes");
    task.late = isLateOn(row, today);
    return task;
}

std::vector<Task> readTasks(const Occ &occ, const std::vector<qint64> &ids) {
    const QString today = todayOf(occ);
    return readRowsFrom([&] { return occ.tasksFor(ids); },
                        [&today](const json::object &row) { return readTask(row, today); }, "task");
}
