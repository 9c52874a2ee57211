#include "core/occ/step.h"

#include "core/occ/occ.h"
#include "core/util/read_rows.h"

Step readStep(const json::object &row) {
    Step step;
    step.id = intOf(row, "id");
    step.functionId = intOf(row, "function_id");
    step.text = str(row, "text");
    step.done = isTrue(row, "done");
    step.atTime = optStr(row, "at_time");
    step.who = optStr(row, "who");
    step.notes = optStr(row, "notes");
    return step;
}

std::vector<Step> readSteps(const Occ &occ, qint64 functionId) {
    return readRowsFrom([&] { return occ.stepsOf(functionId); }, readStep, "rite");
}
