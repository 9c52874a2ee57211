/*
 * Lays task rows out in one tight column and hands each new list to the keyed rows, with a
 * callback that makes a TaskRow for a task.
 */
#include "ui/screens/occasion/task_list.h"

#include <QVBoxLayout>

namespace {

QVBoxLayout *column(QWidget *parent) {
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return layout;
}

} // namespace

TaskList::TaskList(QWidget *parent)
    : QWidget(parent)
    , m_rows(column(this)) {}

void TaskList::draw(const OccasionRef &occasion, const std::vector<Task> &tasks) {
    m_rows.draw(occasion, tasks,
                [this](const OccasionRef &o, const Task &task) { return new TaskRow(o, task, this); });
}
