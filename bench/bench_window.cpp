#include "core/store/events_store.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/screens/occasion/plan_tab.h"
#include "ui/screens/occasion/stage_card.h"
#include "ui/screens/occasion/task_list.h"
#include "ui/screens/occasion/task_row.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/tick_box.h"
#include "ui/window/window_content.h"

#include "support/big_occasion.h"
#include "support/served_occasion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

// What the user sees: the whole occasion screen inside the window's real content (placements
// host, zoom wrapper, navigator) in a shown window, timed from the user's click or the document's
// arrival to the frames the window puts on the screen. Run under an X server (xvfb-run).

namespace {

constexpr qint64 kOccasion = 900;
// A task of the second stage (open at first) of the big occasion.
constexpr qint64 kTask = 20001;
constexpr int kPlanTab = 2;

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The end of each frame of the zoom wrapper's view: a paint of its viewport, flushed to the
// screen before the event loop goes on.
class FrameClock : public QObject {
public:
    explicit FrameClock(QWidget *viewport) { viewport->installEventFilter(this); }
    std::vector<qint64> frames;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { frames.push_back(nowNs()); });
        return false;
    }
};

// The end of the first frame in which a tick box is painted showing a given value.
class TickPainted : public QObject {
public:
    TickPainted(TickBox *box, bool value)
        : m_box(box)
        , m_value(value) {
        box->installEventFilter(this);
    }
    qint64 at = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && at == 0 && m_box && m_box->value() == m_value)
            QTimer::singleShot(0, this, [this] {
                if (at == 0)
                    at = nowNs();
            });
        return false;
    }

private:
    QPointer<TickBox> m_box;
    bool m_value;
};

// Runs the event loop until no frame has been painted for quiet, at most for limit.
void settle(const FrameClock &clock, std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
            std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
    QElapsedTimer total;
    total.start();
    std::size_t seen = clock.frames.size();
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < quiet.count() && total.elapsed() < limit.count()) {
        QTest::qWait(10);
        if (clock.frames.size() != seen) {
            seen = clock.frames.size();
            still.restart();
        }
    }
}

// The application's window content, shown at the application's size, over a store that holds
// the big occasion.
struct Window {
    Window()
        : widget(std::make_unique<QWidget>())
        , content(buildWindowContent()) {
        auto *layout = new QVBoxLayout(widget.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content.host);
        widget->resize(440, 860);
        widget->show();
        ready = QTest::qWaitForWindowExposed(widget.get()) && served.ready;
        clock = std::make_unique<FrameClock>(content.zoom->view()->viewport());
    }
    ~Window() {
        clock.reset();
        widget.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OccasionScreen *open() {
        auto *screen = new OccasionScreen(served.store.get(), kOccasion);
        content.navigator->push(screen);
        return screen;
    }

    // Where a widget inside the page stack lies in the view's viewport.
    QPoint inView(QWidget *widget) const {
        const QPoint inChild = widget->mapTo(content.zoom->child(), widget->rect().center());
        const QGraphicsView *view = content.zoom->view();
        const auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(view->items().value(0));
        return view->mapFromScene(proxy ? proxy->mapToScene(QPointF(inChild)) : QPointF(inChild));
    }

    ServedOccasion served{kOccasion, bigOccasion()};
    std::unique_ptr<QWidget> widget;
    WindowContent content;
    std::unique_ptr<FrameClock> clock;
    bool ready = false;
};

TickBox *taskTick(OccasionScreen *screen) {
    auto *plan = qobject_cast<PlanTab *>(screen->tab(kPlanTab));
    if (!plan)
        return nullptr;
    for (const StageCard *stage : plan->stages())
        if (TaskRow *row = stage->tasks()->row(kTask))
            return row->findChild<TickBox *>();
    return nullptr;
}

// A click on a task's tick on the Plan tab: the time to the first frame that shows the row
// ticked. Counters: the time until the screen settled (the post and the reload that follow
// included) and the frames painted until then.
void BM_ClickToTickedRow(benchmark::State &state) {
    Window window;
    if (!window.ready) {
        state.SkipWithError("no shown window or no occasion served");
        return;
    }
    OccasionScreen *screen = window.open();
    settle(*window.clock);
    screen->tabBar()->setCurrentIndex(kPlanTab);
    settle(*window.clock);
    std::vector<double> tickedMs, settledMs, frames;
    for (auto _ : state) {
        TickBox *tick = taskTick(screen);
        if (!tick) {
            state.SkipWithError("the task's tick is not shown");
            break;
        }
        if (auto *area = qobject_cast<QScrollArea *>(screen->tab(kPlanTab)->findChild<QScrollArea *>()))
            area->ensureWidgetVisible(tick, 0, 120);
        settle(*window.clock);
        const TickPainted painted(tick, !tick->value());
        window.clock->frames.clear();
        const QPoint at = window.inView(tick);
        const qint64 start = nowNs();
        QTest::mouseClick(window.content.zoom->view()->viewport(), Qt::LeftButton, {}, at);
        settle(*window.clock);
        if (painted.at == 0) {
            state.SkipWithError("the ticked row was never painted");
            break;
        }
        state.SetIterationTime(double(painted.at - start) / 1e9);
        tickedMs.push_back(double(painted.at - start) / 1e6);
        settledMs.push_back(double(window.clock->frames.back() - start) / 1e6);
        frames.push_back(double(window.clock->frames.size()));
    }
    state.counters["median ms"] = median(tickedMs);
    state.counters["settled median ms"] = median(settledMs);
    state.counters["frames median"] = median(frames);
}
BENCHMARK(BM_ClickToTickedRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// Opening the occasion: from the arrival of its document (the reply's end) to the last frame
// painted for the opened screen. Counter: the frames painted after the arrival.
void BM_ArrivalToLastPaint(benchmark::State &state) {
    Window window;
    if (!window.ready) {
        state.SkipWithError("no shown window or no occasion served");
        return;
    }
    auto *net = window.served.api->findChild<QNetworkAccessManager *>();
    const QString path = QStringLiteral("/api/v1/occasions/%1").arg(kOccasion);
    qint64 arrived = 0;
    QObject::connect(net, &QNetworkAccessManager::finished, net, [&](QNetworkReply *reply) {
        if (reply->url().path() == path)
            arrived = nowNs();
    });
    std::vector<double> lastPaintMs, frames;
    for (auto _ : state) {
        window.served.store->dropOccasion(kOccasion);
        arrived = 0;
        window.clock->frames.clear();
        window.open();
        settle(*window.clock);
        if (arrived == 0 || window.clock->frames.empty() || window.clock->frames.back() < arrived) {
            state.SkipWithError("the occasion did not arrive or was not painted");
            break;
        }
        state.SetIterationTime(double(window.clock->frames.back() - arrived) / 1e9);
        lastPaintMs.push_back(double(window.clock->frames.back() - arrived) / 1e6);
        frames.push_back(double(std::count_if(window.clock->frames.begin(), window.clock->frames.end(),
                                              [arrived](qint64 frame) { return frame > arrived; })));
        window.content.navigator->pop();
        settle(*window.clock);
    }
    state.counters["median ms"] = median(lastPaintMs);
    state.counters["frames median"] = median(frames);
}
BENCHMARK(BM_ArrivalToLastPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    installHudTheme(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
