#include "support/occasion_fixture.h"

#include "support/await.h"
#include "support/posted.h"

#include <QNetworkReply>
#include <QPushButton>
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

void OccasionFixture::answerPanel(const QStringList &edits, const QString &answer) {
    QTRY_COMPARE(nav->panels().size(), 1);
    QWidget *panel = nav->panels().first();
    for (const QString &edit : edits)
        setField(panel, edit.section('=', 0, 0), edit.section('=', 1));
    auto *button = panel->findChild<QPushButton *>(answer);
    QVERIFY2(button, qPrintable(answer));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(nav->panels().isEmpty());
}

void OccasionFixture::expectOnePost(const QString &path, const QStringList &fields, Posts posts) {
    if (path.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(nav->panels().isEmpty());
        QVERIFY(await(store->loadOccasion(kId)));
        QCOMPARE(posts(lb.service).size(), 0);
        return;
    }
    QTRY_COMPARE(posts(lb.service).size(), 1);
    const standin::Request post = posts(lb.service).first();
    QCOMPARE(post.path, path);
    QCOMPARE(pairs(post.fields), fields);
}
