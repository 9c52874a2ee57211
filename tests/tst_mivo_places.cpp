/*
 * Follows placements, which are strips at the top and bottom and pop-ups, from the service's reply
 * through the cache to the widgets on screen, and checks closing for a day, countdowns, links and
 * pictures. Each test has a new loopback, a clock fixed at 10:00 in India on 17 December 2026 and
 * an opener that records URLs. Tests of the model alone make their own MivoPlaces. Tests of the
 * screen go through showHost, which plants the reply first, then makes the model and the host that
 * shows it.
 */
#include "core/i18n/i18n.h"
#include "core/link/common/mivo_link_config.h"
#include "core/link/placements/mivo_countdown_text.h"
#include "core/link/placements/mivo_places.h"
#include "core/util/json_text.h"
#include "standin/routes.h"
#include "support/await.h"
#include "support/fixed_clock.h"
#include "support/loopback.h"
#include "support/recording_url_opener.h"
#include "ui/link/placements/mivo_countdown.h"
#include "ui/link/placements/mivo_place_item.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/theme/colors.h"
#include "ui/window/mivo_places_host.h"

#include <QAccessible>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <ctime>

using standin::Reply;

namespace {

// Planted replies and recorded requests are both looked up by this path.
const QString kPath = QStringLiteral("/api/v1/apps/placements");

// Reads a minute of Indian time: "2026-12-17T10:00" becomes 2026-12-17T10:00:00+05:30, which is
// 04:30 UTC. The offset is part of the text, so the device's zone plays no role.
QDateTime india(const QString &text) {
    return QDateTime::fromString(text + QStringLiteral(":00+05:30"), Qt::ISODate);
}

// Builds one placement as the service sends it. The id and position are written last and so win
// over the same keys in more. The position is not checked, which lets tests pass ones that do not
// exist.
json::object item(const char *id, const char *pos, json::object more = {}) {
    more["id"] = id;
    more["pos"] = pos;
    return more;
}

// The sizes that each placement row was given, in order.
struct ResizeLog : QObject {
    // Listens to the whole application, because the rows do not exist yet when the log is made. Qt
    // drops the filter when this object is destroyed.
    ResizeLog() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The host, the strips and the buttons are resized too; only placement rows are logged.
        if (event->type() == QEvent::Resize && qobject_cast<mivoplaces::Item *>(watched))
            sizes[watched->objectName()].append(static_cast<QResizeEvent *>(event)->size());
        // False lets the event go on to its receiver, so logging does not disturb the layout.
        return false;
    }
    QHash<QString, QList<QSize>> sizes; // by object name
};

} // namespace

// Lets a data table have a column of JSON arrays.
Q_DECLARE_METATYPE(json::array)

class TestMivoPlaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        lb = std::make_unique<Loopback>();
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString()});
        // The clock starts with an invalid time, so it is set before the application gets it.
        now.set(india("2026-12-17T10:00"));
        setAppClock(&now);
        setUrlOpener(&opener);
    }
    // The host goes first, while the opener, the clock and the configuration that its widgets may
    // use are still in place. The loopback goes last, because the configuration points to its
    // preferences.
    void cleanup() {
        host.reset();
        setUrlOpener(nullptr);
        setAppClock(nullptr);
        setMivoLinkConfig({});
        lb.reset();
    }

    // Closed at 23:00 in India, back the next morning there, whatever the device's zone.
    void closingLastsForTheDayInIndia_data() {
        // Each zone would show a mistake. 23:00 in India is 02:30 on the 18th in Tokyo, so a
        // device date would be a day ahead. 00:01 on the 18th in India is still the 17th in Los
        // Angeles and in UTC, so a device date would keep the placement closed.
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
        QTest::newRow("UTC") << QByteArray("UTC");
    }
    void closingLastsForTheDayInIndia() {
        QFETCH(QByteArray, zone);
        // TZ belongs to the whole process, so the old value is kept and put back at the end. The C
        // library takes up a changed value when tzset is called.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        now.set(india("2026-12-17T23:00"));
        {
            // The scope ends this object before the next ones are made, so they can know of the
            // closing only from the preferences.
            MivoPlaces places;
            QCOMPARE(places.today(), QStringLiteral("2026-12-17"));
            // The blanks around the id are cut off before it becomes a key, so it is found again
            // as "diwali".
            places.close(QStringLiteral(" diwali "));
            QVERIFY(places.isClosed(QStringLiteral("diwali")));
        }
        // The saved value is the Indian date of the closing, and the placement stays closed while
        // that is today's date.
        QCOMPARE(lb->prefs->string("mivo.places.closed.diwali"), QStringLiteral("2026-12-17"));
        now.set(india("2026-12-17T23:59"));
        QVERIFY(restarted()->isClosed(QStringLiteral("diwali")));
        now.set(india("2026-12-18T00:01"));
        QVERIFY(!restarted()->isClosed(QStringLiteral("diwali")));
        QVERIFY(!lb->prefs->contains("mivo.places.closed.diwali")); // a past day's key is pruned
        qputenv("TZ", before);
        tzset();
    }

    // An id can hold any characters, but its part of the key keeps to a small set and to 80
    // characters. The cleaning must still tell ids apart: closing "a.b/c d?x=1" leaves "a.b/c"
    // open.
    void idsAreCleanedForKeys() {
        MivoPlaces places;
        places.close(QStringLiteral("a.b/c d?x=1"));
        // Too long for a key as it stands, so closing and asking must both arrive at the same
        // shortened form.
        places.close(QString(300, QLatin1Char('z')));
        // Takes each preference for a closed placement, so nothing else may be saved before this
        // loop.
        for (const QString &key : lb->prefs->keys()) {
            const QString rest = key.mid(QStringLiteral("mivo.places.closed.").size());
            QVERIFY2(QRegularExpression("^[A-Za-z0-9._~%-]{1,80}$").match(rest).hasMatch(), qPrintable(key));
        }
        QVERIFY(restarted()->isClosed(QStringLiteral("a.b/c d?x=1")));
        QVERIFY(restarted()->isClosed(QString(300, QLatin1Char('z'))));
        QVERIFY(!restarted()->isClosed(QStringLiteral("a.b/c")));
    }

    void startShowsTheCacheAndARefusalKeepsIt() {
        // The 5 is not an object and is dropped, which leaves one placement. The planted reply
        // says ok false with no items, and that refusal must not empty the list.
        lb->prefs->setString("mivo.places.en", R"([{"id": "cached", "pos": "top"}, 5])");
        lb->service.answer(kPath, Reply::json(json::object{{"ok", false}, {"items", json::array()}}));
        MivoPlaces places;
        places.start();
        QCOMPARE(places.items().size(), 1); // at once, before the reply
        QTRY_COMPARE(lb->service.requestsTo(kPath).size(), 1);
        const auto req = lb->service.requestsTo(kPath).constFirst();
        QCOMPARE(req.queryValue("app"), QStringLiteral("events"));
        QCOMPARE(req.queryValue("lang"), QStringLiteral("en"));
        // The request carries neither the session's cookie nor the app header.
        QVERIFY(!req.hasHeader("Cookie") && !req.hasHeader("X-Mivo-App"));
        // The refusal changes nothing that could be waited for, so the test just gives the reply
        // time to arrive.
        QTest::qWait(50);
        QCOMPARE(places.items().size(), 1);
        // A second start of the same object sends nothing, so the count stays at 1.
        places.start();
        QTest::qWait(50);
        QCOMPARE(lb->service.requestsTo(kPath).size(), 1); // once per process
    }

    void refreshPublishesAndCachesForTheLanguage() {
        // Has to be saved before start, which takes the language from this preference, asks the
        // service for it and caches the reply under a key that ends in it.
        lb->prefs->setString(AppLang::kPrefKey, "hi");
        MivoPlaces places;
        places.start();
        QTRY_COMPARE(places.items().size(), 4);
        QCOMPARE(lb->service.requestsTo(kPath).constFirst().queryValue("lang"), QStringLiteral("hi"));
        QVERIFY(lb->prefs->string("mivo.places.hi")->contains(QStringLiteral("diwali-2026")));
    }

    // The demo's stand-in leaves the sign-in form clear: a start before anyone signed in gets no
    // pop-up, a start after a sign-in gets them.
    void demoStandInPopsUpOnlyAfterSignIn() {
        standin::installDemoRoutes(lb->service);
        // Counts the pop-ups after a new start. The cache is removed first, or the second count
        // could be taken from the first call's list before the new reply is in.
        const auto popups = [this] {
            lb->prefs->remove(QStringLiteral("mivo.places.en"));
            MivoPlaces places;
            places.start();
            // On failure QTRY_VERIFY returns without a value, which a lambda that returns int
            // cannot do. The inner lambda takes that return.
            [&] { QTRY_VERIFY(!places.items().isEmpty()); }();
            return int(std::count_if(places.items().begin(), places.items().end(), [](const Placement &item) {
                return item.pos == Placement::Pos::Popup;
            }));
        };
        QCOMPARE(popups(), 0);
        lb->signIn();
        await(lb->api->get(QStringLiteral("/api/v1/occasions/home"))); // with the session signed in
        QCOMPARE(popups(), 2);
    }

    // Pop-ups wait their turn: p1 is shown alone, closing it brings p2, and closing p2 hides the
    // layer. The strips stay through all of this until their own rows are closed.
    void hostLaysOutStripsAndOnePopup() {
        showHost({item("t1", "top", {{"title", "Top one"}}), item("t2", "Top"), item("b1", "bottom"),
                  item("p1", "popup", {{"title", "First"}}), item("p2", "popup", {{"title", "Second"}})});
        QVERIFY(host->topStrip()->isVisible());
        QVERIFY(host->findChild<QWidget *>("mivo-place-t1"));
        QVERIFY(!host->findChild<QWidget *>("mivo-place-t2")); // "Top" is no position
        QVERIFY(host->bottomStrip()->findChild<QWidget *>("mivo-place-b1"));
        QVERIFY(host->popupLayer()->isVisible());
        QVERIFY(host->popupLayer()->findChild<QWidget *>("mivo-place-p1"));
        // The page beneath is darkened: black at 54 % over it.
        const QColor page = host->child()->grab().toImage().pixelColor(2, 300);
        const QColor shown = host->grab().toImage().pixelColor(2, 300);
        // Black at 54 % leaves 46 % of the page's colour, so a red of 250 would become 115. The 2
        // either way allows for rounding. The point lies at the left edge, beside the pop-up and
        // clear of the strips.
        QVERIFY2(qAbs(shown.red() - page.red() * 0.46) <= 2,
                 qPrintable(shown.name() + " over " + page.name()));
        QVERIFY(!host->findChild<QWidget *>("mivo-place-p2"));
        QAccessible::setActive(true);
        QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(host->popupLayer());
        // A screen reader has to learn that the layer is a modal dialog, and it takes the dialog's
        // name from the title of the pop-up on show.
        QCOMPARE(popup->role(), QAccessible::Dialog);
        QVERIFY(popup->state().modal);
        QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("First"));
        auto *close = host->findChild<QToolButton *>("mivo-place-close-p1");
        QCOMPARE(close->accessibleName(), QStringLiteral("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(host->popupLayer()->findChild<QWidget *>("mivo-place-p2"));
        QTest::mouseClick(host->findChild<QToolButton *>("mivo-place-close-p2"), Qt::LeftButton);
        QTRY_VERIFY(!host->popupLayer()->isVisible());
        QTest::mouseClick(host->findChild<QToolButton *>("mivo-place-close-t1"), Qt::LeftButton);
        QTRY_VERIFY(!host->findChild<QWidget *>("mivo-place-t1"));
        // The close button leaves the same key and date as a call to MivoPlaces::close.
        QCOMPARE(lb->prefs->string("mivo.places.closed.t1"), QStringLiteral("2026-12-17"));
    }

    // The same placements again leave the strip's rows as they are; a changed one is redrawn.
    void sameRefreshKeepsTheRows() {
        const json::array items = {item("t1", "top", {{"title", "Top one"}}), item("b1", "bottom")};
        showHost(items);
        // A QPointer turns null when its widget is destroyed, which is how the test sees whether
        // the row was kept or replaced.
        const QPointer<QWidget> row = host->findChild<QWidget *>("mivo-place-t1");
        QVERIFY(row);
        await(places->refresh(QStringLiteral("en")));
        // A widget given to deleteLater lives on until its deferred delete is handled. Handling
        // those now keeps a row that is about to go from passing as a kept one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(row);
        // The title of t1 differs and b1 is gone, so the top row is built anew under the same name
        // and the bottom strip disappears.
        lb->service.answer(
            kPath, Reply::json(json::object{{"ok", true},
                                            {"items", json::array{item("t1", "top", {{"title", "New"}})}}}));
        await(places->refresh(QStringLiteral("en")));
        QTRY_VERIFY(!row);
        QVERIFY(host->topStrip()->findChild<QWidget *>("mivo-place-t1"));
        QVERIFY(!host->bottomStrip()->isVisible());
    }

    // A refresh that brings the list already shown (the usual answer) redraws nothing, and the
    // cache keeps its text.
    void refreshOfTheShownListRedrawsNothing() {
        // The cache gets exactly the list the service will send, so even the first refresh brings
        // nothing new.
        const json::array items = {item("t1", "top", {{"title", "Top one"}}), item("p1", "popup")};
        lb->prefs->setString("mivo.places.en", QString::fromUtf8(jsontext::dump(items)));
        showHost(items);
        QTRY_COMPARE(lb->service.requestsTo(kPath).size(), 1);
        // Attached only now, so the change that first filled the list is not counted.
        const QSignalSpy redrawn(places.get(), &MivoPlaces::itemsChanged);
        await(places->refresh(QStringLiteral("en")));
        QCOMPARE(redrawn.size(), 0);
        QCOMPARE(lb->prefs->string("mivo.places.en"), QString::fromUtf8(jsontext::dump(items)));
        QVERIFY(host->popupLayer()->findChild<QWidget *>("mivo-place-p1"));
    }

    // Each placement is laid out once, at the size it keeps, whether it comes from the cache at
    // start or from the refresh.
    void placementsAreLaidOutOnceAtTheirSize_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("cached") << true;
        QTest::newRow("fetched") << false;
    }
    void placementsAreLaidOutOnceAtTheirSize() {
        QFETCH(bool, cached);
        // The long text has to wrap, so a row first laid out at a wrong width would need another
        // height and log a second size.
        const json::array items = {
            item("t1", "top",
                 {{"title", "Plan Diwali with your family"},
                  {"text", "Lakshmi puja samagri, sweets and guest lists, all in one place and ready."},
                  {"label", "See the checklist"},
                  {"url", "https://keldra.in/diwali"}}),
            item("b1", "bottom",
                 {{"type", "buttons"}, {"items", json::array{json::object{{"label", "Call"}}}}}),
            item("p1", "popup", {{"type", "quote"}, {"text", "A word for the day"}, {"by", "Someone"}})};
        if (cached)
            lb->prefs->setString("mivo.places.en", QString::fromUtf8(jsontext::dump(items)));
        // In place before the host is made, to catch the very first layout.
        ResizeLog log;
        showHost(items);
        QTRY_VERIFY(host->findChild<QWidget *>("mivo-place-p1"));
        QTest::qWait(20); // any layout still to come
        for (const char *id : {"mivo-place-t1", "mivo-place-b1", "mivo-place-p1"}) {
            const auto *row = host->findChild<QWidget *>(id);
            QVERIFY2(row && row->isVisible(), id);
            // Exactly one size may be logged, and it must be the present one. A passing wrong size
            // fails even if it was put right afterwards.
            QCOMPARE(log.sizes.value(QLatin1String(id)), QList<QSize>{row->size()});
        }
    }

    // A placement closed earlier today is not built at the next start, not even for a moment.
    void closedPlacementIsNotBuiltAtStart() {
        const json::array items = {item("t1", "top"), item("p1", "popup"), item("p2", "popup")};
        lb->prefs->setString("mivo.places.en", QString::fromUtf8(jsontext::dump(items)));
        // This is the clock's date, so p1 counts as closed today and p2 is the first pop-up to
        // show.
        lb->prefs->setString("mivo.places.closed.p1", "2026-12-17");
        ResizeLog log;
        showHost(items);
        QVERIFY(host->findChild<QWidget *>("mivo-place-p2"));
        // The log also gives away a p1 that was laid out and then taken down again.
        QVERIFY(!log.sizes.contains(QStringLiteral("mivo-place-p1")));
    }

    // Strips and the pop-up are built only for placements that show.
    void nothingIsBuiltForPlacesNotShown_data() {
        // A placement at "side" stays in the model's list, which showHost waits for, yet no part
        // of the screen is built for it.
        QTest::addColumn<json::array>("items");
        QTest::addColumn<QStringList>("built");
        QTest::newRow("top only") << json::array{item("t1", "top")} << QStringList{"mivo-places-top"};
        QTest::newRow("pop-up only") << json::array{item("p1", "popup")} << QStringList{"mivo-places-popup"};
        QTest::newRow("no position") << json::array{item("x1", "side")} << QStringList{};
    }
    void nothingIsBuiltForPlacesNotShown() {
        QFETCH(json::array, items);
        QFETCH(QStringList, built);
        showHost(items);
        // A part that is merely hidden would still be found, so this checks that it was never
        // made.
        for (const char *name : {"mivo-places-top", "mivo-places-bottom", "mivo-places-popup"})
            QCOMPARE(host->findChild<QWidget *>(name) != nullptr, built.contains(QLatin1String(name)));
    }

    // A background needs a # and exactly six hex digits, in either case. QColor itself would take
    // "red" and "#aabbccdd" as well, so the stricter rule has to be applied apart from it.
    void colours_data() {
        QTest::addColumn<QString>("bg1");
        QTest::addColumn<bool>("background");
        QTest::newRow("mixed case") << "#aBcD3f" << true;
        QTest::newRow("no hash") << "aBcD3f" << false;
        QTest::newRow("eight digits") << "#aabbccdd" << false;
        QTest::newRow("colour name") << "red" << false;
        QTest::newRow("blank around") << " #aabbcc" << false;
    }
    void colours() {
        QFETCH(QString, bg1);
        QFETCH(bool, background);
        const mivoplaces::Item place(
            readPlacement(item("c", "top", {{"bg1", bg1.toStdString()}, {"color", "#102030"}})), true);
        QCOMPARE(place.hasBackground(), background);
        // The placement's own text colour counts only together with its own background. Without
        // one the theme's colour is used, since the other might not be readable on the theme's
        // surface.
        QCOMPARE(place.foreground(), background ? QColor(0x10, 0x20, 0x30) : colors::onSurface);
    }

    // The rows count from 10:00 in India. A time without a zone is Indian, so 13:00 the next day
    // is 27 hours away, "1d 3h 0m". One with Z is UTC, so 04:30Z is this very moment. Days are
    // left out when there are none. The exact moment still counts as "0h 0m"; a passed or
    // unreadable time gives the closing text.
    void countdownText_data() {
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a day and three hours") << "2026-12-18T13:00"
                                               << "1d 3h 0m";
        QTest::newRow("45 minutes") << "2026-12-17T10:45"
                                    << "0h 45m";
        QTest::newRow("the exact moment") << "2026-12-17T10:00"
                                          << "0h 0m";
        QTest::newRow("passed") << "2026-12-17T09:59"
                                << "Begun";
        QTest::newRow("own zone") << "2026-12-17T04:30:00Z"
                                  << "0h 0m";
        QTest::newRow("unreadable") << "soon"
                                    << "Begun";
    }
    void countdownText() {
        QFETCH(QString, until);
        QFETCH(QString, expected);
        QCOMPARE(mivoCountdownText(until, QStringLiteral("Begun"), now.now()), expected);
        // A countdown on screen counts from the application's clock.
        const mivoplaces::Countdown shown(until, QStringLiteral("Begun"), colors::accent);
        QCOMPARE(shown.text(), expected);
    }

    // A strip and a pop-up each hold a countdown, and both rely on one static timer of 30000 ms,
    // half a minute. It has to stop once both are closed, so that nothing wakes the application
    // for no reason.
    void countdownsShareOneTimerWhileShown() {
        const json::object countdown{{"type", "countdown"}, {"until", "2030-01-01T00:00"}};
        showHost({item("c1", "top", countdown), item("c2", "popup", countdown)});
        QCOMPARE(host->findChildren<mivoplaces::Countdown *>().size(), 2);
        QVERIFY(mivoplaces::Countdown::timer().isActive());
        QCOMPARE(mivoplaces::Countdown::timer().interval(), 30000);
        QTest::mouseClick(host->findChild<QToolButton *>("mivo-place-close-c2"), Qt::LeftButton);
        QTest::mouseClick(host->findChild<QToolButton *>("mivo-place-close-c1"), Qt::LeftButton);
        QTRY_VERIFY(!mivoplaces::Countdown::timer().isActive());
    }

    // Five entries give three buttons: the one without a label and the 7 are dropped. The button
    // without a URL is disabled. The ftp one can be clicked, but its address does not reach the
    // opener, so one URL is recorded.
    void linksOpenOnlyAllowedSchemes() {
        json::array buttons{json::object{{"label", "Web"}, {"url", "https://keldra.in/x"}},
                            json::object{{"label", "Files"}, {"url", "ftp://keldra.in/x"}},
                            json::object{{"label", "Nothing"}}, json::object{{"url", "https://no.label"}}, 7};
        showHost({item("b", "top", {{"type", "buttons"}, {"items", buttons}})});
        const auto list = host->findChildren<QPushButton *>();
        // The row's close button is a QToolButton and is not among these.
        QCOMPARE(list.size(), 3);
        for (QPushButton *b : list) {
            QCOMPARE(b->isEnabled(), b->text() != QLatin1String("Nothing"));
            if (b->isEnabled())
                QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(opener.opened(), QList<QUrl>{QUrl("https://keldra.in/x")});
    }

    // The picture's widget is made and then hidden once its source turns out not to load. It can
    // still be found, but a hidden widget takes no room in a Qt layout.
    void pictureThatCannotLoadTakesNoRoom() {
        showHost({item("i", "top", {{"type", "image"}, {"src", "javascript:alert(1)"}, {"caption", "Cap"}})});
        auto *picture = host->findChild<QWidget *>("mivo-place-image-i");
        QVERIFY(picture);
        QTRY_VERIFY(!picture->isVisible());
    }

private:
    // Stands for the next start of the application: a new object with only the preferences to go
    // on. The status 500 is planted before start, so no reply can add to what was saved.
    std::unique_ptr<MivoPlaces> restarted() {
        auto places = std::make_unique<MivoPlaces>();
        lb->service.answer(kPath, {500, {}});
        places->start();
        return places;
    }
    // Plants the reply before anything can ask for it. Nothing here starts the model; the host
    // does that, which is how a cached list can be on screen before the reply.
    void showHost(json::array items) {
        lb->service.answer(kPath, Reply::json(json::object{{"ok", true}, {"items", std::move(items)}}));
        places = std::make_unique<MivoPlaces>();
        host = std::make_unique<MivoPlacesHost>(new QWidget, nullptr, places.get());
        host->resize(420, 700);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Waits for the first list, so the items passed in must hold at least one placement that
        // the model keeps.
        QTRY_VERIFY(!places->items().isEmpty());
    }

    std::unique_ptr<Loopback> lb;
    std::unique_ptr<MivoPlaces> places;
    // Declared after places and so destroyed before it, as the host holds a raw pointer to the
    // model.
    std::unique_ptr<MivoPlacesHost> host;
    RecordingUrlOpener opener;
    // Has no valid time until init sets one. Tests move it on to reach a later minute or day.
    FixedClock now{QDateTime()};
};

QTEST_MAIN(TestMivoPlaces)
#include "tst_mivo_places.moc"
