#include "support/screen_fixture.h"

#include "support/recording_url_opener.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/theme/colors.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/pill.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using standin::Failure;

namespace {

QString occPath(qint64 id) {
    return QStringLiteral("/api/v1/occasions/%1").arg(id);
}

const QString kPlanReady =
    QStringLiteral("Your full plan is ready. Start with what is due now — tick tasks as they get "
                   "done, skip what your family does not follow, and add your own.");

} // namespace

class TestOccasionScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;
    OccasionScreen *screen = nullptr;

    // Opens the occasion over a home page and waits until its copy is drawn.
    void open(qint64 id, bool fresh = false) {
        f->showRoot(new Page);
        screen = new OccasionScreen(f->store.get(), id, fresh);
        f->nav->push(screen);
        QTRY_VERIFY(f->store->occasion(id));
        QTRY_VERIFY(screen->tabBar()->isVisibleTo(f->nav.get()));
    }
    Pill *pill(const char *name) const { return screen->findChild<Pill *>(QString::fromLatin1(name)); }
    // The tab texts as shown: "&&" draws one "&".
    QStringList tabTexts() const {
        QStringList texts;
        for (int i = 0; i < screen->tabBar()->count(); ++i)
            texts << screen->tabBar()->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
        return texts;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<ScreenFixture>(); }
    void cleanup() { f.reset(); }

    void titleAndTabs_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("plan");
        QTest::newRow("five late") << qint64(101) << "💍 Ananya weds Karthik"
                                   << "🗂️ Plan · 5";
        QTest::newRow("none late") << qint64(87) << "👶 Aarav's Naamkaran"
                                   << "🗂️ Plan";
    }
    void titleAndTabs() {
        QFETCH(qint64, id);
        QFETCH(QString, title);
        QFETCH(QString, plan);
        open(id);
        QCOMPARE(screen->title(), title);
        QCOMPARE(tabTexts(), QStringList({"🏁 Today", "🗓️ Day by day", plan, "🧰 Men & material",
                                          "🤝 Team & duties", "🪔 Functions", "💰 Money", "👥 Guests",
                                          "🧑\u200d🍳 Vendors", "⚙️ Details"}));
        QCOMPARE(screen->tabBar()->currentIndex(), 0);
        QCOMPARE(f->nav->findChild<QWidget *>(QStringLiteral("runDay")) != nullptr, true);
        QCOMPARE(f->nav->findChild<QWidget *>(QStringLiteral("printPlan"))->toolTip(),
                 QStringLiteral("Print the plan"));
    }

    // At 440 wide the tab bar shows only whole tabs, in order, and offers the others in its
    // "more" menu; a tab chosen there is selected and shown whole.
    void narrowTabBarShowsWholeTabs() {
        f->nav->resize(440, 800);
        open(101);
        QTabBar *bar = screen->tabBar();
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("moreTabs"));
        QTRY_VERIFY(more->isVisible());
        const auto shownWhole = [bar, more] {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->tabRect(i).right() >= more->x())
                    return false;
            return true;
        };
        QVERIFY(shownWhole());
        QVERIFY(bar->isTabVisible(0));
        QVERIFY(!bar->isTabVisible(bar->count() - 1));
        QCOMPARE(more->accessibleName(), QStringLiteral("More tabs"));

        auto *menu = more->menu();
        Q_EMIT menu->aboutToShow();
        QAction *details = menu->findChild<QAction *>(QStringLiteral("moreTab_9"));
        QVERIFY(details);
        QCOMPARE(details->text(), QStringLiteral("⚙️ Details"));
        details->trigger();
        QCOMPARE(bar->currentIndex(), 9);
        QTRY_VERIFY(bar->isTabVisible(9) && shownWhole());
    }

    void figuresAsPills_data() {
        QTest::addColumn<int>("daysToGo"); // -1000: null
        QTest::addColumn<QString>("daysText");
        QTest::addColumn<QColor>("daysColor");
        QTest::addColumn<bool>("dateFixed");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("main day") << 0 << "Today" << colors::danger << true << "📅 21 Nov 2026";
        QTest::newRow("passed") << -3 << "3 days ago" << colors::danger << true << "📅 21 Nov 2026";
        QTest::newRow("eight to go") << 8 << "8 days to go" << colors::gold << true << "📅 21 Nov 2026";
        QTest::newRow("no main day") << -1000 << QString() << QColor() << false << "📅 Not fixed yet";
    }
    void figuresAsPills() {
        QFETCH(int, daysToGo);
        QFETCH(QString, daysText);
        QFETCH(QColor, daysColor);
        QFETCH(bool, dateFixed);
        QFETCH(QString, dateText);
        json::object &doc = *f->net.service.occasion(101);
        doc["days_to_go"] = daysToGo == -1000 ? json::value(nullptr) : json::value(daysToGo);
        if (!dateFixed)
            doc["occasion"].as_object()["main_date"] = nullptr;
        open(101);

        QCOMPARE(pill("occDate")->text(), dateText);
        QCOMPARE(pill("occDate")->textColor(), colors::pillText);
        QCOMPARE(pill("occDays")->isVisibleTo(screen), !daysText.isEmpty());
        if (!daysText.isEmpty()) {
            QCOMPARE(pill("occDays")->text(), daysText);
            QCOMPARE(pill("occDays")->textColor(), daysColor);
        }
        QCOMPARE(pill("occDone")->text(), QStringLiteral("✓ 9/34"));
        QCOMPARE(pill("occDone")->textColor(), colors::green);
        // Paid 640000 and due "380000" (a text) against 1800000 planned.
        QCOMPARE(pill("occMoney")->text(), QStringLiteral("💰 ₹1,020,000 / ₹1,800,000"));
        QCOMPARE(pill("occMoney")->textColor(), colors::gold);
    }

    void freshSaysThePlanIsReadyOnce_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("copy held") << true;
        QTest::newRow("not held yet") << false;
    }
    void freshSaysThePlanIsReadyOnce() {
        QFETCH(bool, held);
        if (held)
            QVERIFY(await(f->store->loadOccasion(102)));
        open(102, true);
        QTRY_VERIFY(f->nav->snackBar());
        const QPointer<QWidget> first = f->nav->snackBar();
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("snackText"))->text(), kPlanReady);

        // Neither a later drawing nor showing the page again says it again (on a slow machine the
        // first snack bar may have timed out by then: then none is shown).
        await(f->store->loadOccasion(102));
        auto back = f->nav->push(new Page);
        f->nav->pop();
        QTest::qWait(0);
        QWidget *shown = f->nav->snackBar();
        QVERIFY(!shown || shown == first);
    }

    void notFreshSaysNothing() {
        open(102);
        QTest::qWait(0);
        QVERIFY(!f->nav->snackBar());
    }

    void withoutACopy_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << true << "Not Found";
        QTest::newRow("offline")
            << false << "You are offline. This needs the internet — try again when you are online.";
    }
    void withoutACopy() {
        QFETCH(bool, refused);
        QFETCH(QString, text);
        if (!refused)
            f->net.service.fail(occPath(555), Failure{Failure::Drop});
        f->showRoot(new Page);
        screen = new OccasionScreen(f->store.get(), 555);
        f->nav->push(screen);
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("occasionSpinner"))->isVisibleTo(screen));
        auto *empty = screen->findChild<EmptyState *>(QStringLiteral("occasionEmpty"));
        QTRY_VERIFY(empty->isVisibleTo(screen));
        QCOMPARE(empty->text(), text);
        QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("occasionSpinner"))->isVisibleTo(screen));
        QCOMPARE(screen->title(), QString());
        QVERIFY(!screen->tabBar()->isVisibleTo(f->nav.get()));
        QVERIFY(!f->nav->findChild<QWidget *>(QStringLiteral("printPlan"))->isVisibleTo(f->nav.get()));
    }

    void printOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://events.keldra.in/occasions/101/print" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void printOpensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        (*f->net.service.occasion(101))["print_url"] = jsontext::jstr(address);
        open(101);
        f->nav->findChild<QToolButton *>(QStringLiteral("printPlan"))->click();
        setUrlOpener(nullptr);
        QCOMPARE(opener.opened(), opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }

    void selectionAndScrollSurviveANotice() {
        f->nav->resize(420, 500);
        open(101);
        screen->tabBar()->setCurrentIndex(2);
        OccasionTab *tab = screen->tab(2);
        auto *scroll = tab->findChild<QScrollArea *>();
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 400);
        scroll->verticalScrollBar()->setValue(400);

        f->net.service.occasion(101)->at("next_up").as_object()["late"].as_array().pop_back();
        await(f->store->loadOccasion(101));
        QCOMPARE(screen->tabBar()->tabText(2), QStringLiteral("🗂️ Plan · 4"));
        QCOMPARE(screen->tabBar()->currentIndex(), 2);
        QCOMPARE(screen->tab(2), tab);
        QCOMPARE(scroll->verticalScrollBar()->value(), 400);
    }
};

QTEST_MAIN(TestOccasionScreen)
#include "tst_occasion_screen.moc"
