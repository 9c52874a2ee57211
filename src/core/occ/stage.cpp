#include "core/occ/stage.h"

#include "core/util/read_rows.h"

Stage readStage(const json::object &row) {
    return {str(row, "name"), intOf(row, "done"), idsOf(row, "tasks")};
}

std::vector<Stage> readStages(const json::object &doc) {
    return readRowsOf(doc, "phases", readStage, "stage");
}
