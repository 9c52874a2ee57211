#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "ui/screens/occasion/plan_tab.h"
#include "ui/screens/occasion/stage_card.h"
#include "ui/screens/occasion/task_list.h"
#include "ui/screens/occasion/today_tab.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/tick_box.h"

#include "support/big_occasion.h"
#include "support/served_occasion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr qint64 kOccasion = 900;
// A task of the second stage (open at first) that is also on Today's late list.
constexpr qint64 kTask = 20001;

// The Plan and Today tabs side by side in one shown window, as big as a phone screen each.
struct Tabs {
    Tabs()
        : window(std::make_unique<QWidget>()) {
        auto *row = new QHBoxLayout(window.get());
        plan = new PlanTab;
        today = new TodayTab;
        row->addWidget(plan);
        row->addWidget(today);
        window->resize(960, 760);
        window->show();
    }

    void draw(const Occ &occ) {
        plan->draw(occ);
        today->draw(occ);
    }

    // Lays out everything the drawing changed, as the event loop would before painting.
    void layOut() {
        window->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    std::unique_ptr<QWidget> window;
    PlanTab *plan;
    TodayTab *today;
};

// The rows that show one task on both tabs.
std::vector<QPointer<TaskRow>> rowsOf(const Tabs &tabs, qint64 taskId) {
    std::vector<QPointer<TaskRow>> rows;
    for (const StageCard *stage : tabs.plan->stages())
        if (TaskRow *row = stage->tasks()->row(taskId))
            rows.emplace_back(row);
    for (const TaskList *list : tabs.today->findChildren<TaskList *>())
        if (TaskRow *row = list->row(taskId))
            rows.emplace_back(row);
    return rows;
}

// Every task row on the tabs.
QList<TaskRow *> allRows(const Tabs &tabs) {
    return tabs.window->findChildren<TaskRow *>();
}

// Whether every open stage shows a row for each of its tasks (a closed one makes its rows when
// first opened).
bool openStagesShown(const Tabs &tabs) {
    for (const StageCard *stage : tabs.plan->stages())
        if (stage->isExpanded() &&
            QString::number(stage->tasks()->count()) != stage->countText().section('/', 1))
            return false;
    return !tabs.plan->stages().empty();
}

// The occasion opened: the service's text parsed, the wrapper's indexes built, both tabs drawn
// for the first time into a shown window and laid out.
struct Opened {
    explicit Opened(const QByteArray &text)
        : doc(jsontext::parseObject(text)) {
        tabs.draw(Occ(*doc, kOccasion, nullptr));
        tabs.layOut();
    }
    // Closes the window and lets it go.
    void close() {
        tabs.window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::optional<json::object> doc;
    Tabs tabs;
};

// The first opening in the program: nothing has been measured yet (the texts' measures are
// kept for the whole program) and no font has been used. The first frame of both tabs, painted
// into a new image, is timed apart and shown as a counter.
void BM_FirstOpen(benchmark::State &state) {
    const QByteArray text = jsontext::dump(bigOccasion());
    double paintMs = 0;
    for (auto _ : state) {
        Opened opened(text);
        state.PauseTiming();
        QElapsedTimer painting;
        painting.start();
        const QPixmap frame = opened.tabs.window->grab();
        paintMs = double(painting.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(frame);
        opened.close();
        state.ResumeTiming();
    }
    state.counters["first paint ms"] = paintMs;
}
BENCHMARK(BM_FirstOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening the occasion again, once its texts have been measured.
void BM_OpenOccasion(benchmark::State &state) {
    const QByteArray text = jsontext::dump(bigOccasion());
    qsizetype rows = 0;
    bool shown = false;
    for (auto _ : state) {
        Opened opened(text);
        state.PauseTiming();
        rows = allRows(opened.tabs).size();
        shown = openStagesShown(opened.tabs);
        opened.close();
        state.ResumeTiming();
    }
    state.counters["task rows"] = double(rows);
    if (!shown)
        state.SkipWithError("an open stage does not show its tasks");
}
BENCHMARK(BM_OpenOccasion)->Unit(benchmark::kMillisecond)->Iterations(10);

// The tick: from the store's act on a task's toggle, through the optimistic flip and the
// store's notice, to both tabs drawn again from a new wrapper and laid out. The post, the
// service's answer and the reload that follow are left out of the time.
void BM_TickRedraw(benchmark::State &state) {
    ServedOccasion served(kOccasion, bigOccasion());
    if (!served.ready) {
        state.SkipWithError("the stand-in did not serve the occasion");
        return;
    }
    EventsStore &store = *served.store;
    Tabs tabs;
    int drawings = 0;
    const auto draw = [&] {
        if (const json::object *doc = store.occasion(kOccasion)) {
            tabs.draw(Occ(*doc, kOccasion, &store));
            ++drawings;
        }
    };
    QObject::connect(&store, &EventsStore::occasionChanged, tabs.window.get(), draw);
    draw();
    tabs.layOut();

    // The service lists the task among the late ones or not as it is done or not, so the rows
    // are taken again after each reload.
    const QString path = QStringLiteral("/occasions/%1/task/%2").arg(kOccasion).arg(kTask);
    for (auto _ : state) {
        state.PauseTiming();
        const QList<TaskRow *> before = allRows(tabs);
        const std::vector<QPointer<TaskRow>> ticked = rowsOf(tabs, kTask);
        if (ticked.empty()) {
            state.SkipWithError("the task is not shown");
            break;
        }
        const bool was = ticked.front()->findChild<TickBox *>()->value();
        drawings = 0;
        state.ResumeTiming();

        QCoro::Task<ActResult> tick = store.act(path, {{QStringLiteral("act"), QStringLiteral("toggle")}});
        tabs.layOut();

        state.PauseTiming();
        // Drawn once, the tick flipped, and every row still the widget it was: nothing torn down.
        const bool inPlace = drawings == 1 && allRows(tabs) == before && rowsOf(tabs, kTask) == ticked &&
                             ticked.front()->findChild<TickBox *>()->value() != was;
        await(std::move(tick));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!inPlace) {
            state.SkipWithError("the tick was not drawn in place at once");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TickRedraw)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    installHudTheme(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
