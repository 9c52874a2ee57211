#include "core/matri/matri_home.h"
#include "core/util/json_text.h"
#include "standin/standin_service.h"
#include "ui/screens/matrimony/card_list.h"
#include "ui/screens/matrimony/matri_card.h"
#include "ui/theme/hud_theme.h"

#include "support/scrolled_to_end.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kProfiles = 500;

// A search answer of 500 profiles, each with a photo on the stand-in, which holds every photo
// request: the pictures are still loading while the cards are drawn.
json::array searchAnswer(const standin::Service &service) {
    const char *cities[] = {"Pune", "Jaipur", "Kochi", "Indore", "Lucknow"};
    json::array cards;
    for (int i = 0; i < kProfiles; ++i) {
        const std::string photo =
            (service.origin() + QStringLiteral("/static/matri/p%1.png?n=%2").arg(101 + i % 12).arg(i))
                .toStdString();
        cards.push_back(json::object{{"id", 1000 + i},
                                     {"name", "Profile " + std::to_string(i)},
                                     {"photo", photo},
                                     {"gender", i % 2 ? "male" : "female"},
                                     {"verified", i % 3 == 0},
                                     {"age", 24 + i % 12},
                                     {"height", "5'6\""},
                                     {"city", cities[i % 5]},
                                     {"education", "B.Tech"},
                                     {"job", "Engineer"},
                                     {"religion", "Hindu"},
                                     {"community", "Maratha"},
                                     {"marital", i % 7 ? "never" : "divorced"},
                                     {"court_case", ""},
                                     {"clean", true}});
    }
    return cards;
}

// The search list as the Search tab shows it: a scroll area a phone screen high.
struct SearchList {
    SearchList()
        : scroll(std::make_unique<QScrollArea>()) {
        scroll->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        list = new CardList(scroll.get(), [](qint64) {});
        column->addWidget(list);
        column->addStretch(1);
        scroll->setWidget(content);
        scroll->resize(420, 800);
        scroll->show();
    }
    void layOut() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    std::unique_ptr<QScrollArea> scroll;
    CardList *list;
};

// Runs the event loop for a while: replies arrive, pictures are decoded and shown.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// From the answer to the first screen of cards painted, the pictures still loading.
void BM_SearchFirstScreen(benchmark::State &state) {
    standin::Service service;
    service.start();
    for (int i = 0; i < 12; ++i)
        service.fail(QStringLiteral("/static/matri/p%1.png").arg(101 + i),
                     {standin::Failure::Hold, 0, {}, {}, -1});
    const json::array cards = searchAnswer(service);
    const json::object opts{{"marital", json::array{json::array{"divorced", "Divorced"}}}};
    int made = 0;
    for (auto _ : state) {
        SearchList search;
        search.list->show(readProfileCards(cards, opts));
        search.layOut();
        const QPixmap frame = search.scroll->grab();
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        made = int(search.list->cards().size());
        state.ResumeTiming();
    }
    state.counters["cards made"] = made;
    state.counters["resident MB"] = residentMb();
    service.release();
}
BENCHMARK(BM_SearchFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Scrolling through the whole answer, a screenful at a time, each screen's pictures loaded and
// shown before the next: the resident size once the last card is on screen.
void BM_ScrollThroughAll(benchmark::State &state) {
    standin::Service service;
    service.start();
    const json::array cards = searchAnswer(service);
    const json::object opts;
    size_t made = 0;
    bool reachedEnd = false;
    for (auto _ : state) {
        SearchList search;
        search.list->show(readProfileCards(cards, opts));
        QScrollBar *bar = search.scroll->verticalScrollBar();
        for (int step = 0; step < 4 * kProfiles && !reachedEnd; ++step) {
            search.layOut();
            settle(20); // the screen's pictures arrive and are decoded
            const std::vector<MCard *> shown = search.list->cards();
            reachedEnd = bar->value() == bar->maximum() && !shown.empty() &&
                         shown.back()->profileId() == 1000 + kProfiles - 1;
            bar->setValue(bar->value() + bar->pageStep());
        }
        made = search.list->cards().size();
    }
    state.counters["cards made at the end"] = double(made);
    state.counters["resident MB"] = residentMb();
    if (!reachedEnd)
        state.SkipWithError("the last card was not reached");
}
BENCHMARK(BM_ScrollThroughAll)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    installHudTheme(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
