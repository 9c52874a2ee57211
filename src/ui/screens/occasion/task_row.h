#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QString>

#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TickBox;

// The row of one task: its tick, its text with the due day, who does it, the link to the
// service's page for it and its note, and a menu to change, skip or delete it. Every action is
// posted through the occasion; the tick shows at once through the store's optimistic flip.
class TaskRow : public OccasionRow {
    Q_OBJECT
public:
    // Reads the task row now (throws DocError for a value of the wrong type); keeps no pointer
    // into the document.
    TaskRow(const Occ &occ, const json::object &task, QWidget *parent = nullptr);

    // Draws the row again in place from a newer copy of the same task.
    void update(const Occ &occ, const json::object &task);
    using QWidget::update;

    qint64 taskId() const { return m_task.id; }
    bool isLate() const { return m_task.late; }

private:
    struct Task {
        qint64 id = 0;
        QString text;
        bool done = false;
        bool skipped = false;
        bool late = false;
        std::optional<QString> due;
        std::optional<QString> who;
        std::optional<QString> link;
        std::optional<QString> notes;
        bool operator==(const Task &) const = default;
    };
    static Task read(const Occ &occ, const json::object &row);
    void render();
    void onMenu(QAction *action);
    void openLink();
    QString path() const;

    Task m_task;
    TickBox *m_tick;
    QLabel *m_text;
    QLabel *m_due;
    QLabel *m_who;
    QPushButton *m_link;
    QLabel *m_notes;
    QToolButton *m_menuButton;
    QAction *m_edit;
    QAction *m_skip;
    QAction *m_delete;
};
