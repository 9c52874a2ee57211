#include "core/library/programme.h"

#include "core/util/data.h"
#include "core/util/log.h"

namespace {

// The editor's text: one of the wrong type reads as none, and the programme still shows.
std::optional<QString> textOf(const json::object &row) {
    try {
        return optStr(row, "text");
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "a programme's text does not read:" << e.what();
        return std::nullopt;
    }
}

// Where a programme from a way comes from: a text, or a number written as text.
QString sourceOf(const json::object &row) {
    const json::value *source = row.if_contains("source");
    if (source && (source->is_array() || source->is_object() || source->is_bool()))
        throw DocError("the source of a programme is not a text");
    return jsontext::textOf(source);
}

Programme::Content readContent(const json::object &prog) {
    Programme::Content c;
    c.participants = textsOf(prog, "participants");
    for (const json::value &step : listOf(prog, "steps")) {
        if (!step.is_array())
            throw DocError("a rite of a programme is not a list");
        std::array<QString, 3> parts;
        const json::array &list = step.get_array();
        for (size_t i = 0; i < parts.size() && i < list.size(); ++i)
            parts[i] = jsontext::textOf(list[i]);
        c.steps.push_back(parts);
    }
    c.samagri = textsOf(prog, "samagri");
    for (const json::object *task : rowsOf(prog, "tasks")) {
        const json::value *day = task->if_contains("day");
        c.tasks.emplace_back(str(*task, "text"), jsontext::textOf(day));
    }
    return c;
}

} // namespace

Programme readProgramme(const json::object &row) {
    Programme programme{.name = str(row, "name"), .own = isTrue(row, "own")};
    if (!programme.own)
        programme.source = sourceOf(row);
    programme.text = textOf(row);
    if (const json::value *prog = row.if_contains("prog"); prog && prog->is_object())
        programme.prog = readContent(prog->get_object());
    return programme;
}
