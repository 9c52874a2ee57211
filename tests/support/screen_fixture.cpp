#include "support/screen_fixture.h"

#include "ui/nav/overlay.h"

ScreenFixture::ScreenFixture() {
    net.signIn();
    store = std::make_unique<EventsStore>(net.session.get(), net.prefs.get());
    await(store->init());
    nav = std::make_unique<Navigator>();
    nav->resize(420, 800);
}

ScreenFixture::~ScreenFixture() {
    // A load or read still on its way would outlive the client it runs on, and its waiters
    // would never be answered.
    if (!QTest::qWaitFor([this] { return !store->loading() && !net.api->busy(); }))
        qWarning("a request did not end");
    nav.reset();
    // Pages still pushed answer their waiters from the event loop.
    QCoreApplication::sendPostedEvents();
}

void ScreenFixture::showRoot(Page *page) {
    nav->setRoot(page);
    nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
}

QWidget *ScreenFixture::panel() const {
    const QList<OverlayPanel *> panels = nav->panels();
    return panels.isEmpty() ? nullptr : panels.last();
}
