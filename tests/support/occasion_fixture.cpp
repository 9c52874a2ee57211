#include "support/occasion_fixture.h"

#include <QNetworkReply>
#include <QVBoxLayout>

OccasionFixture::OccasionFixture() {
    lb.signIn();
    store = std::make_unique<EventsStore>(lb.session.get(), lb.prefs.get());
    nav = std::make_unique<Navigator>();
    nav->resize(480, 760);
    page = new Page;
    column = new QVBoxLayout(page);
    nav->setRoot(page);
    nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
}

OccasionFixture::~OccasionFixture() {
    QTRY_VERIFY(lb.api->findChildren<QNetworkReply *>().isEmpty());
    nav.reset();
    // Pages still pushed answer their waiters from the event loop.
    QCoreApplication::sendPostedEvents();
    store.reset();
}

json::object &OccasionFixture::served() {
    return *lb.service.occasion(kId);
}

Occ OccasionFixture::occ() const {
    return Occ(*store->occasion(kId), kId, store.get());
}
