#include "core/occ/plan_template.h"

#include "core/util/read_rows.h"

namespace {

PlanTemplate::Choice readChoice(const json::object &row) {
    return {str(row, "key"), jsontext::textOf(row.if_contains("label"))};
}

PlanTemplate::GoodDay readGoodDay(const json::object &row) {
    return {str(row, "date"), jsontext::textOf(row.if_contains("score"))};
}

PlanTemplate::Size readSize(const json::object &row) {
    const json::value *budget = row.if_contains("budget");
    return {str(row, "key"), str(row, "label"), jsontext::textOf(row.if_contains("guests")),
            jsontext::textOf(budget), numOf(budget)};
}

} // namespace

PlanTemplate readPlanTemplate(const json::object &doc) {
    PlanTemplate p;
    const json::object &way = objOf(doc, "way");
    p.section = str(way, "section");
    p.emoji = str(way, "emoji");
    p.name = str(way, "name");
    p.about = str(way, "about");
    p.nTasks = jsontext::textOf(way, "n_tasks");
    p.nFunctions = qsizetype(listOf(way, "functions").size());
    p.tips = textsOf(way, "tips");
    p.variant = optStr(doc, "variant");
    if (p.variant && p.variant->isEmpty())
        p.variant.reset();
    p.fixed = optStr(doc, "fixed");
    p.start = optStr(doc, "start");
    p.variants = readRowsOf(doc, "variants", readChoice, "variant");
    p.good = readRowsOf(doc, "good", readGoodDay, "good day");
    p.sizes = readRowsOf(doc, "sizes", readSize, "size");
    p.extra = readRowsOf(doc, "extra", readProgramme, "programme");
    return p;
}
