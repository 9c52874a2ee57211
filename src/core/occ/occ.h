#pragma once

#include "core/api/api.h"
#include "core/store/act_result.h"
#include "core/util/data.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class EventsStore;

// One helper page of the service offered on the Today tab.
struct Tool {
    QString path;
    QString emoji;
    QString label;
};

// The wrapper of one occasion document for one drawing of a screen. It reads the store's own
// copy (not a copy of it) and builds its indexes on first use; the rows it answers point into
// that document, so an Occ must not outlive the drawing it was made for (the store may replace
// the document on its next notice). Readers throw DocError where the document holds a value of
// the wrong type.
class Occ {
public:
    Occ(const json::object &doc, qint64 id, EventsStore *store);
    Occ(const json::object &&doc, qint64 id, EventsStore *store) = delete;

    const json::object &doc() const { return *m_doc; }
    qint64 id() const { return m_id; }
    EventsStore *store() const { return m_store; }

    // The "occasion" section (empty when absent).
    const json::object &o() const;
    // The service's current date, "YYYY-MM-DD".
    QString today() const;

    // Indexes, each built once on first use.
    const RowIndex &tasks() const;
    const Rows &funcs() const;
    const RowIndex &funcById() const;
    const Rows &steps() const;
    const Rows &items() const;
    // Lookups through the indexes; null for an unknown id.
    const json::object *task(qint64 id) const;
    const json::object *func(qint64 id) const;
    // The tasks for a list of ids, in order; unknown ids are skipped.
    Rows tasksFor(const std::vector<qint64> &ids) const;

    // The suggestion texts under suggest.<key> ("who", "tasks" or "rites").
    QStringList sug(std::string_view key) const;
    // The rites of a function ordered by seq (null as 0).
    Rows stepsOf(qint64 functionId) const;
    // The samagri lines (rows without cat) of a function by name; with no name, those of no function.
    Rows itemsOf(const std::optional<QString> &functionName) const;
    // A task is late when it has a due day before today and is neither done nor skipped.
    bool isLate(const json::object &task) const;

    // The helper pages and the tips of the Today tab.
    std::vector<Tool> tools() const;
    QStringList tips() const;

    // The service origin: scheme and host, no trailing slash.
    static QString base();
    // The address of a page of the service given by its path, or nothing when the path does not
    // lead to a page of the service origin (it must begin with "/").
    static std::optional<QString> pageUrl(const QString &path);
    // The printable plan's address when it is an http or https address.
    std::optional<QString> printUrl() const;

    // Posts one action of this occasion: "/occasions/<id>/<path>" with the form unchanged.
    QCoro::Task<ActResult> act(const QString &path, Fields form) const;

private:
    const json::object *m_doc;
    qint64 m_id;
    EventsStore *m_store;
    mutable std::optional<RowIndex> m_tasks;
    mutable std::optional<Rows> m_funcs;
    mutable std::optional<RowIndex> m_funcById;
    mutable std::optional<Rows> m_steps;
    mutable std::optional<Rows> m_items;
};
