#include "support/loopback.h"

#include "core/store/events_store.h"
#include "standin/accounts.h"
#include "ui/nav/navigator.h"
#include "ui/nav/page.h"
#include "ui/root/gate.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/home_tiles.h"
#include "ui/screens/home/way_section.h"
#include "ui/screens/login/login_screen.h"
#include "ui/theme/hud_theme.h"
#include "ui/window/window_content.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// The bottom page of the navigator over a session of the stand-in: the gate decides what it is.
struct GateFixture {
    Loopback lb;
    std::unique_ptr<EventsStore> store = std::make_unique<EventsStore>(lb.session.get(), lb.prefs.get());
    std::unique_ptr<Navigator> navigator = std::make_unique<Navigator>();
    Navigator &nav = *navigator;
    std::unique_ptr<Gate> gate;

    GateFixture() {
        await(store->init());
        nav.resize(420, 800);
        gate = std::make_unique<Gate>(&nav, lb.session.get(), store.get());
        nav.show();
    }
    ~GateFixture() {
        // A home load still on its way would outlive the client it runs on.
        if (!QTest::qWaitFor([this] { return !store->loading(); }))
            qWarning("a home load did not end");
        gate.reset();
        navigator.reset();
        // Pages still pushed answer their waiters from the event loop.
        QCoreApplication::sendPostedEvents();
    }
    // Types into a field of the sign-in screen at the bottom and presses its main button.
    void submit(std::initializer_list<std::pair<const char *, const char *>> typed) {
        auto *login = qobject_cast<LoginScreen *>(nav.root());
        QVERIFY(login);
        for (const auto &[name, text] : typed)
            login->findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
        login->findChild<QPushButton *>(QStringLiteral("signInButton"))->click();
    }
};

// Counts the paints a widget receives.
struct PaintCount : QObject {
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// A start after an earlier one left a signed-in user and the home in the preferences, over the
// same preferences and keychain, while the service holds the session check unanswered.
struct CachedStart {
    GateFixture before;
    std::unique_ptr<Prefs> prefs;
    Api api{before.lb.service.origin()};
    Session session{&api, openedPrefs(), &before.lb.secrets};
    EventsStore store{&session, prefs.get()};

    CachedStart() {
        session.setCheckLimit(std::chrono::milliseconds(300));
        await(store.init());
    }

private:
    Prefs *openedPrefs() {
        await(before.lb.session->init());
        before.lb.signIn();
        await(before.store->loadHome());
        before.lb.service.fail(QStringLiteral("/api/v1/auth/me"), standin::Failure{standin::Failure::Hold});
        prefs = before.lb.reopenPrefs();
        return prefs.get();
    }
};

// Counts the resize events that reach a widget with a layout that a home screen keeps hidden (a
// closed section's rows, say), while it lives: each lays out what is in it.
struct HiddenResizes : QObject {
    HiddenResizes() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Resize || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->layout())
            return false;
        for (QWidget *above = widget->parentWidget(); above; above = above->parentWidget())
            if (qobject_cast<HomeScreen *>(above) && !widget->isVisibleTo(above))
                ++count;
        return false;
    }
    int count = 0;
};

// Counts the changes of size of the widgets inside a home screen while it lives.
struct HomeResizes : QObject {
    HomeResizes() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Resize || !watched->isWidgetType())
            return false;
        const auto *resized = static_cast<QResizeEvent *>(event);
        if (resized->oldSize() == resized->size())
            return false;
        for (QWidget *above = static_cast<QWidget *>(watched)->parentWidget(); above;
             above = above->parentWidget())
            if (qobject_cast<HomeScreen *>(above)) {
                names << watched->objectName();
                break;
            }
        return false;
    }
    QStringList names;
};

} // namespace

class TestGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waitingThenSignInThenHome() {
        GateFixture f;
        QCOMPARE(f.nav.root()->objectName(), QStringLiteral("waitingPage"));
        QVERIFY(!f.nav.root()->showsAppBar());
        QCOMPARE(f.gate->shows(), Gate::Shows::Waiting);

        await(f.lb.session->init()); // nobody is remembered
        QVERIFY(qobject_cast<LoginScreen *>(f.nav.root()));
        QCOMPARE(f.nav.depth(), 1);

        f.submit({{"username", standin::kDemoUser}, {"password", standin::kDemoPassword}});
        QTRY_VERIFY(qobject_cast<HomeScreen *>(f.nav.root()));
        QCOMPARE(f.gate->shows(), Gate::Shows::Home);
        QCOMPARE(f.nav.depth(), 1);
    }

    // Preferences set aside at start are told once, over the waiting page, and the notice stays
    // when the gate moves on to the sign-in screen.
    void setAsidePreferencesAreTold() {
        GateFixture f;
        f.gate->tellPrefsSetAside();
        await(f.lb.session->init());
        QVERIFY(qobject_cast<LoginScreen *>(f.nav.root()));
        QWidget *bar = f.nav.snackBar();
        QVERIFY(bar);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("snackText"))->text(),
                 QStringLiteral(
                     "Your saved data could not be read. It was set aside and the app started afresh."));
    }

    void pagesAboveStayWhenTheSessionEnds() {
        GateFixture f;
        await(f.lb.session->init());
        f.lb.signIn();
        QVERIFY(qobject_cast<HomeScreen *>(f.nav.root()));
        auto *above = new Page;
        f.nav.push(above);

        await(f.lb.session->logout());
        QCOMPARE(f.nav.depth(), 2);
        QCOMPARE(f.nav.top(), above);
        QVERIFY(qobject_cast<LoginScreen *>(f.nav.root()));
        f.nav.pop();
        QTRY_COMPARE(f.nav.depth(), 1);
        QVERIFY(qobject_cast<LoginScreen *>(f.nav.top()));
    }

    // A remembered user whose check at start gets no answer is not kept waiting on it: once the
    // check's own time limit is over the gate shows the cached home, signed in, while the
    // service still holds the request. The home is made ready from the cache, unseen, while the
    // waiting page shows, and that home is the one shown.
    void unansweredCheckShowsTheCachedHome() {
        CachedStart start;
        Session &session = start.session;
        EventsStore &store = start.store;
        Navigator nav;
        nav.resize(420, 800);
        const Gate gate(&nav, &session, &store);
        nav.show();
        QCOMPARE(gate.shows(), Gate::Shows::Waiting);
        QTRY_VERIFY(nav.findChild<HomeScreen *>());
        const QPointer<HomeScreen> ready = nav.findChild<HomeScreen *>();
        QVERIFY(!ready->isVisible());
        // Laid out already, as wide as the window, so that showing it costs a paint.
        const auto *scroll = ready->findChild<QScrollArea *>(QStringLiteral("homeScroll"));
        QCOMPARE(scroll->width(), nav.width());
        QCOMPARE(scroll->widget()->width(), scroll->viewport()->width());
        QCOMPARE(nav.root()->objectName(), QStringLiteral("waitingPage"));

        // The ready home is on the screen as the session turns ready, before answers that
        // arrive meanwhile are handled.
        PaintCount painted(ready);
        int paintsAtReady = -1;
        QObject::connect(&session, &Session::changed, ready, [&] { paintsAtReady = painted.count; });
        await(session.init());
        QVERIFY(session.signedIn());
        QCOMPARE(gate.shows(), Gate::Shows::Home);
        QVERIFY(paintsAtReady > 0);
        auto *home = qobject_cast<HomeScreen *>(nav.root());
        QVERIFY(home);
        QCOMPARE(home, ready.data());
        QVERIFY(home->isVisible());
        QStringList titles;
        for (const QLabel *title : home->findChildren<QLabel *>(QStringLiteral("cardTitle")))
            titles << title->text();
        QVERIFY2(titles.contains(QStringLiteral("💍 Ananya weds Karthik")), qPrintable(titles.join(u'|')));
        start.before.lb.service.release();
    }

    // The window's first frame waits for the gate (the application holds its paints until then):
    // with a cached home, until that home is ready behind the waiting page; with none, at once.
    // The gate tells it once, not again when the check lets the user in.
    void firstFrameWaitsForTheHomeMadeReady_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("cached home") << true;
        QTest::newRow("nothing cached") << false;
    }
    void firstFrameWaitsForTheHomeMadeReady() {
        QFETCH(bool, cached);
        std::optional<CachedStart> start;
        std::optional<GateFixture> fresh;
        if (cached)
            start.emplace();
        else
            fresh.emplace();
        Session &session = cached ? start->session : *fresh->lb.session;
        EventsStore &store = cached ? start->store : *fresh->store;
        Navigator nav;
        nav.resize(420, 800);
        const Gate gate(&nav, &session, &store);
        int told = 0;
        bool homeReady = false;
        QObject::connect(&gate, &Gate::firstFrameReady, &nav, [&] {
            ++told;
            homeReady = nav.findChild<HomeScreen *>() != nullptr;
        });
        nav.show();
        QCOMPARE(told, 0);
        QTRY_COMPARE(told, 1);
        QCOMPARE(homeReady, cached);
        QCOMPARE(nav.root()->objectName(), QStringLiteral("waitingPage"));
        await(session.init());
        QCOMPARE(gate.shows(), cached ? Gate::Shows::Home : Gate::Shows::SignIn);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(told, 1);
        if (start)
            start->before.lb.service.release();
    }

    // What the home made ready while the waiting page shows keeps hidden (the rows of a closed
    // section) is not laid out while it waits, at each paint of the waiting page through the zoom
    // wrapper as its spinner turns. A section opened later is laid out as it opens.
    void thePreparedHomeWaitsUntouchedThroughRepaints() {
        CachedStart start;
        Session &session = start.session;
        EventsStore &store = start.store;
        QWidget window;
        const WindowContent content = buildWindowContent();
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content.host);
        const HiddenResizes hidden;
        const Gate gate(content.navigator, &session, &store);
        window.resize(440, 860);
        window.show();
        QTRY_VERIFY(content.navigator->findChild<HomeScreen *>());
        HomeScreen *home = content.navigator->findChild<HomeScreen *>();
        QVERIFY(!window.grab().isNull());
        QCOMPARE(hidden.count, 0);

        await(session.init());
        QCOMPARE(content.navigator->root(), home);
        QVERIFY(!window.grab().isNull());
        WaySection *closed = nullptr;
        for (WaySection *section : home->findChildren<WaySection *>())
            if (!section->isExpanded())
                closed = section;
        QVERIFY(closed);
        closed->setExpanded(true);
        QCoreApplication::sendPostedEvents();
        const QList<WayTile *> tiles = closed->findChildren<WayTile *>();
        QVERIFY(!tiles.isEmpty());
        for (const WayTile *tile : tiles) {
            QVERIFY(tile->isVisible());
            QCOMPARE(tile->width(), closed->body()->contentsRect().width());
            QVERIFY(tile->height() >= tile->minimumSizeHint().height());
        }
        start.before.lb.service.release();
    }

    // With the application's theme (its style gives the role texts their fonts), the home made
    // ready while waiting is laid out as it shows: taking over lays nothing in it out again.
    void thePreparedHomeTakesOverAsLaidOut() {
        installHudTheme(*qApp);
        CachedStart start;
        QWidget window;
        const WindowContent content = buildWindowContent();
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content.host);
        const Gate gate(content.navigator, &start.session, &start.store);
        window.resize(440, 860);
        window.show();
        QTRY_VERIFY(content.navigator->findChild<HomeScreen *>());
        HomeScreen *home = content.navigator->findChild<HomeScreen *>();
        QVERIFY(!window.grab().isNull());

        const HomeResizes resizes;
        await(start.session.init());
        QCOMPARE(content.navigator->root(), home);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!window.grab().isNull());
        QVERIFY2(resizes.names.isEmpty(), qPrintable(resizes.names.join(u'|')));
        start.before.lb.service.release();
    }

    void twoStepCodeSignsInWithNoPagePopped() {
        GateFixture f;
        await(f.lb.session->init());
        auto *above = new Page;
        f.nav.push(above);
        QSignalSpy gone(above, &QObject::destroyed);

        f.submit({{"username", standin::kTwoStepUser}, {"password", standin::kTwoStepPassword}});
        QTRY_COMPARE(f.nav.root()->findChild<QLabel *>(QStringLiteral("signInHeading"))->text(),
                     QStringLiteral("Two-step verification"));
        f.submit({{"code", standin::kTwoStepCode}});
        QTRY_VERIFY(qobject_cast<HomeScreen *>(f.nav.root()));
        QCOMPARE(f.nav.depth(), 2);
        QCOMPARE(f.nav.top(), above);
        QCOMPARE(gone.count(), 0);
    }
};

QTEST_MAIN(TestGate)
#include "tst_gate.moc"
