// An occasion document as the service sends it, read by the store and drawn by the occasion
// screen: its head and every tab it builds.
#include "screen_harness.h"

#include "support/await.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/screens/occasion/occasion_tab.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QTabBar>

namespace {

constexpr qint64 kId = 101;

QCoro::Task<void> loadEnded(OccasionScreen *screen) {
    co_await qCoro(screen, &OccasionScreen::loadEnded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ScreenHarness &harness = ScreenHarness::instance();
    harness.serve(QStringLiteral("/api/v1/occasions/%1").arg(kId), data, size);
    const auto store = harness.freshStore();
    {
        // The screen loads the occasion when made and draws what the store holds when it ends.
        OccasionScreen screen(store.get(), kId);
        await(loadEnded(&screen));
        ScreenHarness::paint(&screen);
        for (int i = 1; i < screen.tabBar()->count(); ++i) {
            screen.tabBar()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            if (QWidget *tab = screen.tab(i))
                tab->grab();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
