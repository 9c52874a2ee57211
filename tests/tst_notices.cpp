/*
 * Checks that a page covered by another one puts off its redraw until it is uncovered. Both data
 * rows share one path: load the home data, show a page, cover it, change the store's data, then
 * pop the cover and count the drawn signals.
 */
#include "support/screen_fixture.h"

#include "ui/nav/draw_when_shown.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/occasion/occasion_screen.h"

#include <QSignalSpy>

namespace {

constexpr qint64 kOccasion = 101;

// Searches the page's direct children alone, so the drawer of a nested widget is not picked up.
// The result is null when there is none, which the caller checks.
DrawWhenShown *drawerOf(const Page *page) {
    return page->findChild<DrawWhenShown *>(QStringLiteral("drawWhenShown"), Qt::FindDirectChildrenOnly);
}

} // namespace

// A page under another one only marks itself stale on a notice of the store, and draws once
// when it is shown again.
class TestNotices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hiddenPageDrawsWhenShownAgain_data() {
        QTest::addColumn<bool>("occasionBelow"); // else the home screen is below
        QTest::newRow("home screen, home loaded again") << false;
        QTest::newRow("occasion screen, a task ticked") << true;
    }
    void hiddenPageDrawsWhenShownAgain() {
        QFETCH(bool, occasionBelow);
        ScreenFixture f;
        await(f.store->loadHome());
        auto *home = new HomeScreen(f.store.get());
        f.showRoot(home);
        Page *below = home;
        if (occasionBelow) {
            auto *occasion = new OccasionScreen(f.store.get(), kOccasion);
            f.nav->push(occasion);
            QTRY_VERIFY(f.store->occasion(kOccasion));
            below = occasion;
        }
        QTRY_VERIFY(below->isVisible());
        f.nav->push(new Page);
        QTRY_VERIFY(!below->isVisible());
        DrawWhenShown *drawer = drawerOf(below);
        QVERIFY(drawer);
        // Attached after the page is hidden, so draws made while it was still showing do not
        // count.
        QSignalSpy drawn(drawer, &DrawWhenShown::drawn);

        if (occasionBelow)
            QVERIFY(await(f.store->act(QStringLiteral("/occasions/101/task/1001"),
                                       {{QStringLiteral("act"), QStringLiteral("toggle")}}))
                        .ok);
        else
            await(f.store->loadHome());
        QCOMPARE(drawn.count(), 0);
        QVERIFY(drawer->stale());

        f.nav->pop();
        QTRY_COMPARE(drawn.count(), 1);
        QVERIFY(!drawer->stale());
        // Leaves time for an unwanted second draw to arrive before the count is compared again.
        QTest::qWait(50);
        QCOMPARE(drawn.count(), 1);
    }
};

QTEST_MAIN(TestNotices)
#include "tst_notices.moc"
