#include "core/occ/occ.h"
#include "core/store/events_store.h"

#include "support/big_occasion.h"
#include "support/served_occasion.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// What a drawing of the occasion's tabs asks of the wrapper.
void useIndexes(const Occ &occ, benchmark::State &state) {
    std::size_t rows = 0;
    for (const json::object *phase : rowsOf(occ.doc(), "phases"))
        rows += occ.tasksFor(idsOf(*phase, "tasks")).size();
    for (const json::object *day : rowsOf(occ.doc(), "days"))
        for (const qint64 fid : idsOf(*day, "functions"))
            if (const json::object *f = occ.func(fid)) {
                rows += occ.stepsOf(fid).size();
                rows += occ.itemsOf(optStr(*f, "name")).size();
            }
    if (rows == 0)
        state.SkipWithError("the occasion shows no rows");
    benchmark::DoNotOptimize(rows);
}

void BM_ParseOccasion(benchmark::State &state) {
    const QByteArray text = jsontext::dump(bigOccasion());
    for (auto _ : state)
        benchmark::DoNotOptimize(jsontext::parseObject(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ParseOccasion)->Unit(benchmark::kMillisecond);

void BM_ParseAndIndex(benchmark::State &state) {
    const QByteArray text = jsontext::dump(bigOccasion());
    for (auto _ : state) {
        const auto doc = jsontext::parseObject(text);
        useIndexes(Occ(*doc, 900, nullptr), state);
    }
}
BENCHMARK(BM_ParseAndIndex)->Unit(benchmark::kMillisecond);

void BM_IndexOnly(benchmark::State &state) {
    const json::object doc = bigOccasion();
    for (auto _ : state)
        useIndexes(Occ(doc, 900, nullptr), state);
}
BENCHMARK(BM_IndexOnly)->Unit(benchmark::kMillisecond);

// The optimistic tick: from the tap to the store's notice with the task flipped in its copy.
// The post and the reload that follow are left out of the time.
void BM_OptimisticTick(benchmark::State &state) {
    ServedOccasion served(900, bigOccasion());
    if (!served.ready) {
        state.SkipWithError("the stand-in did not serve the occasion");
        return;
    }
    EventsStore &store = *served.store;
    bool notified = false;
    QObject::connect(&store, &EventsStore::occasionChanged, [&] { notified = true; });
    for (auto _ : state) {
        notified = false;
        const json::object *doc = store.occasion(900);
        const Occ occ(*doc, 900, &store);
        QCoro::Task<ActResult> tick =
            occ.act(QStringLiteral("task/20500"), {{QStringLiteral("act"), QStringLiteral("toggle")}});
        benchmark::DoNotOptimize(notified);
        state.PauseTiming();
        await(std::move(tick));
        if (!notified) {
            state.SkipWithError("the tick was not shown at once");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptimisticTick)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
