#pragma once

#include "core/util/json_text.h"

#include <QDate>
#include <QString>

// A large occasion document in the service's shape: 40 functions over 10 days, 600 rites,
// 1,000 tasks in 10 stages and 400 samagri and men-and-material lines.
inline json::object bigOccasion() {
    constexpr int kFunctions = 40, kRites = 600, kTasks = 1000, kItems = 400, kStages = 10, kDays = 10;
    const QDate today(2026, 11, 2);
    const QDate first = today.addDays(60);
    const auto day = [](const QDate &d) { return jsontext::jstr(d.toString(QStringLiteral("yyyy-MM-dd"))); };
    const auto text = [](const QString &s) { return jsontext::jstr(s); };

    json::array functions, steps, tasks, items, phases, days;
    for (int f = 0; f < kFunctions; ++f)
        functions.push_back(
            json::object{{"id", 100 + f},
                         {"name", text(QStringLiteral("Function %1").arg(f + 1))},
                         {"on_date", day(first.addDays(f % kDays))},
                         {"at_time", text(QStringLiteral("%1:00").arg(8 + f % 12, 2, 10, QLatin1Char('0')))},
                         {"venue", "Community hall"},
                         {"participants", "Both families"},
                         {"steps", nullptr},
                         {"notes", nullptr}});
    for (int r = 0; r < kRites; ++r)
        steps.push_back(json::object{
            {"id", 10000 + r},
            {"function_id", 100 + r % kFunctions},
            {"seq", r / kFunctions + 1},
            {"at_time", text(QStringLiteral("%1:%2").arg(8 + r % 12).arg(r % 60, 2, 10, QLatin1Char('0')))},
            {"text", text(QStringLiteral("Rite %1").arg(r + 1))},
            {"who", r % 3 ? json::value("Pandit ji") : json::value(nullptr)},
            {"notes", nullptr},
            {"done", r % 5 == 0}});
    json::array late, soon, later;
    std::vector<json::array> stageTasks(kStages);
    int done = 0;
    for (int t = 0; t < kTasks; ++t) {
        const int id = 20000 + t;
        const QDate due = today.addDays(t / 5 - 40);
        const bool isDone = t % 3 == 0;
        done += isDone;
        if (!isDone && due < today && late.size() < 60)
            late.push_back(id);
        else if (!isDone && due >= today && due < today.addDays(7))
            soon.push_back(id);
        else if (!isDone && due >= today.addDays(7) && later.size() < 5)
            later.push_back(id);
        stageTasks[size_t(t % kStages)].push_back(id);
        tasks.push_back(json::object{{"id", id},
                                     {"text", text(QStringLiteral("Task %1 of the plan").arg(t + 1))},
                                     {"done", isDone},
                                     {"skipped", t % 17 == 0},
                                     {"due", day(due)},
                                     {"who", t % 2 ? json::value("Papa") : json::value(nullptr)},
                                     {"link", t % 10 ? json::value(nullptr) : json::value("/tools/vendors")},
                                     {"notes", nullptr}});
    }
    for (int s = 0; s < kStages; ++s)
        phases.push_back(json::object{{"name", text(QStringLiteral("Stage %1").arg(s + 1))},
                                      {"done", 33},
                                      {"tasks", stageTasks[size_t(s)]}});
    for (int d = 0; d < kDays; ++d) {
        json::array fids;
        for (int f = d; f < kFunctions; f += kDays)
            fids.push_back(100 + f);
        days.push_back(json::object{{"date", day(first.addDays(d))},
                                    {"is_today", false},
                                    {"done", 12},
                                    {"total", 60},
                                    {"functions", fids},
                                    {"tasks", json::array{20000 + d, 20100 + d}}});
    }
    for (int i = 0; i < kItems; ++i)
        items.push_back(
            json::object{{"id", 30000 + i},
                         {"item", text(QStringLiteral("Item %1").arg(i + 1))},
                         {"qty", i % 7},
                         {"got", i % 4 == 0},
                         {"function", text(QStringLiteral("Function %1").arg(i % kFunctions + 1))},
                         {"cat", i % 2 ? json::value("Catering") : json::value(nullptr)},
                         {"who", nullptr}});
    return json::object{
        {"occasion", json::object{{"title", "A very large wedding"},
                                  {"emoji", "💍"},
                                  {"main_date", day(first.addDays(3))},
                                  {"city", "Jaipur"},
                                  {"size", "grand"},
                                  {"guests_est", 1500},
                                  {"budget", 9000000},
                                  {"tradition", nullptr},
                                  {"status", "planning"},
                                  {"notes", nullptr},
                                  {"people", nullptr}}},
        {"today", day(today)},
        {"days_to_go", 63},
        {"print_url", "https://events.keldra.in/occasions/900/print"},
        {"money", json::object{{"planned", 9000000},
                               {"paid", 2500000},
                               {"due", 1200000},
                               {"left", 5300000},
                               {"rows", json::array()},
                               {"by_who", json::array()},
                               {"gifts_in", 0},
                               {"gifts_out", 0}}},
        {"next_up",
         json::object{{"late", late}, {"soon", soon}, {"later", later}, {"done", done}, {"total", kTasks}}},
        {"phases", phases},
        {"days", days},
        {"functions", functions},
        {"steps", steps},
        {"tasks", tasks},
        {"items", items},
        {"sizes", json::array{json::array{"grand", "Grand"}}},
        {"suggest", json::object{{"who", json::array{"Papa", "Mummy"}}}},
        {"tools", json::array{json::array{"/tools/budget", "💰", "Budget splitter"}}},
        {"tips", json::array{"Book early."}}};
}
