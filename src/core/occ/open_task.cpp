/*
 * Collects the tasks still open: readOpenTask answers nothing for a closed one, and readOpenTasks
 * drops those empty results.
 */
#include "core/occ/open_task.h"

#include "core/util/read_rows.h"

std::optional<OpenTask> readOpenTask(const json::object &row) {
    // Tested before the other fields, so a closed task with an unreadable text or due day causes
    // no DocError.
    if (isTrue(row, "done") || isTrue(row, "skipped"))
        return std::nullopt;
    return OpenTask{intOf(row, "id"), str(row, "text"), str(row, "due"), optStr(row, "who")};
}

std::vector<OpenTask> readOpenTasks(const json::object &doc) {
    std::vector<OpenTask> out;
    for (std::optional<OpenTask> &task : readRowsOf(doc, "tasks", readOpenTask, "task"))
        if (task)
            out.push_back(std::move(*task));
    return out;
}
