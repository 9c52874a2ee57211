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

void TaskList::draw(const Occ &occ, const Rows &tasks) {
    m_rows.draw(occ, tasks,
                [this](const Occ &o, const json::object &task) { return new TaskRow(o, task, this); });
}
