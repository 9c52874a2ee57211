#include "support/occasion_fixture.h"

#include "support/await.h"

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

void OccasionFixture::showTab(OccasionTab *tab) {
    column->addWidget(tab);
    EventsStore *const s = store.get();
    const auto draw = [s, tab] {
        if (const json::object *doc = s->occasion(kId))
            tab->draw(Occ(*doc, kId, s));
    };
    QObject::connect(s, &EventsStore::occasionChanged, tab, draw);
    if (!await(s->loadOccasion(kId)))
        qFatal("the occasion did not load");
    draw();
}
