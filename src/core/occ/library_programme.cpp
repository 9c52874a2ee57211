/*
 * Reads library rows into LibraryProgramme values. readLibrary hands each row to
 * readLibraryProgramme, which calls readContent for the nested programme, so a DocError from a
 * single step or task there makes the whole row fail.
 */
#include "core/occ/library_programme.h"

#include "core/util/read_rows.h"

namespace {

LibraryProgramme::Content readContent(const json::object &prog) {
    LibraryProgramme::Content c;
    c.participants = textsOf(prog, "participants");
    for (const json::value &step : listOf(prog, "steps")) {
        if (!step.is_array())
            throw DocError("a rite of a programme is not a list");
        std::array<QString, 3> parts;
        const json::array &list = step.get_array();
        // Takes at most three texts: a step with two entries leaves the third empty, and a fourth
        // entry is ignored.
        for (size_t i = 0; i < parts.size() && i < list.size(); ++i)
            parts[i] = jsontext::textOf(list[i]);
        c.steps.push_back(parts);
    }
    c.samagri = textsOf(prog, "samagri");
    for (const json::object *task : rowsOf(prog, "tasks")) {
        // The pointer is null when the task has no day, and textOf is given it as it is.
        const json::value *day = task->if_contains("day");
        c.tasks.emplace_back(str(*task, "text"), jsontext::textOf(day));
    }
    return c;
}

} // namespace

LibraryProgramme readLibraryProgramme(const json::object &row) {
    LibraryProgramme p;
    p.name = str(row, "name");
    p.own = isTrue(row, "own");
    p.source = jsontext::textOf(row, "source");
    // A prog that is missing or no object leaves p.prog unset without an error.
    if (const json::value *prog = row.if_contains("prog"); prog && prog->is_object())
        p.prog = readContent(prog->get_object());
    return p;
}

std::vector<LibraryProgramme> readLibrary(const json::object &doc) {
    return readRowsOf(doc, "library", readLibraryProgramme, "library programme");
}
