#pragma once

#include "ui/screens/occasion/task_row.h"
#include "ui/widgets/keyed_widgets.h"

#include <QWidget>

// A column of task rows, drawn again in place from each list of tasks.
class TaskList : public QWidget {
    Q_OBJECT
public:
    explicit TaskList(QWidget *parent = nullptr);

    void draw(const OccasionRef &occasion, const std::vector<Task> &tasks);

    int count() const { return m_rows.size(); }
    // The rows in their order on screen.
    std::vector<TaskRow *> rows() const { return m_rows.rows(); }
    TaskRow *row(qint64 taskId) const { return m_rows.row(taskId); }

private:
    KeyedRows<TaskRow> m_rows;
};
