// The home document as the service sends it, read by the store and drawn by the home screen.
#include "screen_harness.h"

#include "support/await.h"
#include "ui/screens/home/home_screen.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ScreenHarness &harness = ScreenHarness::instance();
    harness.serve(QStringLiteral("/api/v1/occasions/home"), data, size);
    const auto store = harness.freshStore();
    await(store->loadHome());
    {
        HomeScreen screen(store.get());
        ScreenHarness::paint(&screen);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
