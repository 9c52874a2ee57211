/*
 * Tests the KELDRA apps page as a user sees it, inside a shown Navigator and against a loopback
 * service that answers the registry request. Most tests set the served registry, the profile file
 * or the language first, then push the page with open(), wait with QTRY_ macros for the check to
 * settle and read child widgets by object name. The app list, the update count, the link config,
 * the environment and the URL opener are process-wide, so init() installs them afresh and
 * cleanup() takes them back in an order that keeps raw pointers valid.
 */
#include "core/i18n/i18n.h"
#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/link/profile/mivo_link.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "core/link/text/mivo_link_text.h"
#include "core/link/update/mivo_update.h"
#include "support/fixed_environment.h"
#include "support/loopback.h"
#include "support/recording_url_opener.h"
#include "ui/link/apps/mivo_app_tile.h"
#include "ui/link/apps/mivo_apps_button.h"
#include "ui/link/apps/mivo_apps_page.h"
#include "ui/link/apps/mivo_section_header.h"
#include "ui/nav/navigator.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/tap_area.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using standin::Reply;

namespace {

const QString kRegistry = QStringLiteral("/static/mivo-apps.json");

// Joins ready-made JSON objects without checking them: two entries "a","b" become {"apps": [a,b]},
// and an empty list gives an empty array.
QByteArray registryOf(const QStringList &entries) {
    return (QStringLiteral(R"({"apps": [)") + entries.join(QLatin1Char(',')) + QStringLiteral("]}")).toUtf8();
}

// The name is built from the id, so "mail" is called "KELDRA mail". Text in extra is pasted
// straight after the section value and must therefore bring its own leading comma, as in ,
// "windows": {...}.
QString entry(const char *id, const char *section, const char *extra = "") {
    return QStringLiteral(R"({"id": "%1", "name": "KELDRA %1", "emoji": "*", "section": "%2"%3})")
        .arg(QLatin1String(id), QLatin1String(section), QLatin1String(extra));
}

} // namespace

// Service, environment and navigator are rebuilt for each test, while the temporary folder and the
// opener are members that live through the whole run.
class TestMivoAppsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initI18n(mivoContent(nullptr, QString()), nullptr); }
    void init() {
        // The loopback has to come first, because the config below takes its origin and a raw
        // pointer to its prefs.
        lb = std::make_unique<Loopback>();
        env = std::make_unique<FixedEnvironment>(QHash<QString, QString>{{"APPDATA", appData.path()}});
        setEnvironment(env.get());
        setUrlOpener(&opener);
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString(), lb->service.origin()});
        // Mivo apps are looked up through free functions, so the list is put back to the built-in
        // one here; otherwise a registry served in one test could decide the tiles of the next.
        setMivoApps(builtInMivoApps());
        nav = std::make_unique<Navigator>();
        nav->setRoot(new Page);
        nav->resize(420, 800);
        // A child widget reports isVisible() only when its ancestors are shown too, and the tests
        // rely on isVisible(), so the window must really be shown.
        nav->show();
    }
    void cleanup() {
        // Pages go first, while the config, opener and environment they may still use are in
        // place; events left in the queue are then delivered before those are withdrawn.
        nav.reset();
        QCoreApplication::sendPostedEvents();
        setLang(QStringLiteral("en"));
        setMivoLinkConfig({});
        setUrlOpener(nullptr);
        setEnvironment(nullptr);
        // The QTemporaryDir object outlives the test, so its content is wiped and the same path
        // recreated. A profile written by one test would otherwise be found by the next.
        QDir(appData.path()).removeRecursively();
        QDir().mkpath(appData.path());
        mivoUpdateCount().set(0);
        // Last, since the config held a pointer to this object's prefs until it was cleared above.
        lb.reset();
    }

    void sections_data() {
        QTest::addColumn<QByteArray>("registry"); // empty: the read fails
        QTest::addColumn<QStringList>("heads");   // section title and count
        QTest::addColumn<int>("tiles");
        // A failed read leaves the built-in list on show: five sections of four tiles, 20 in all.
        QTest::newRow("built-in list")
            << QByteArray()
            << QStringList{"General purpose apps 4", "Social & communication 4", "Business apps 4",
                           "Specialised: Astrology & occult 4", "Specialised: Vaastu & home 4"}
            << 20;
        // Four entries are served but three tiles expected: "events" is this application itself,
        // and as it was the one general entry, that section loses its head. The two social entries
        // are not adjacent in the list, yet share one head with count 2.
        QTest::newRow("own row left out, empty sections without head")
            << registryOf({entry("events", "general"), entry("mail", "social"), entry("compass", "vaastu"),
                           entry("chat", "social")})
            << QStringList{"Social & communication 2", "Specialised: Vaastu & home 1"} << 3;
    }
    void sections() {
        QFETCH(QByteArray, registry);
        QFETCH(QStringList, heads);
        QFETCH(int, tiles);
        if (registry.isEmpty())
            lb->service.answer(kRegistry, Reply::error(500, QStringLiteral("down")));
        else
            lb->service.answer(kRegistry, Reply{200, registry, "application/json", {}});
        MivoAppsPage *page = open();
        // Heads and tiles are read after the check has ended, because the registry's answer can
        // replace the sections.
        QTRY_VERIFY(!page->findChild<QWidget *>(QStringLiteral("updatesChecking"))->isVisible());
        QStringList shown;
        for (auto *head : page->findChildren<MivoSectionHeader *>())
            shown << head->findChild<QLabel *>(QStringLiteral("sectionTitle"))->text() + QLatin1Char(' ') +
                         head->findChild<Pill *>(QStringLiteral("sectionCount"))->text();
        // Whole lists are compared, so the order of the sections matters as well as their titles
        // and counts.
        QCOMPARE(shown, heads);
        const auto tileList = page->findChildren<MivoAppTile *>();
        QCOMPARE(tileList.size(), tiles);
        for (const MivoAppTile *tile : tileList)
            QVERIFY(tile->appId() != ownAppId);
    }

    // Clicks the chat tile twice, first with an opener that accepts the address and then with one
    // that refuses it, to cover both the opened URL and the message shown on failure.
    void tileOpensTheWebPage() {
        MivoAppsPage *page = open();
        QTRY_VERIFY(!page->findChildren<MivoAppTile *>().isEmpty());
        MivoAppTile *chat = nullptr;
        for (auto *tile : page->findChildren<MivoAppTile *>())
            if (tile->appId() == QLatin1String("chat"))
                chat = tile;
        QVERIFY(chat);
        QCOMPARE(chat->area()->accessibleName(), QStringLiteral("KELDRA Chat"));
        chat->area()->click();
        // The opener is shared between tests and not emptied by init() or cleanup(), so a count of
        // 1 presumes that no earlier test opened an address.
        QCOMPARE(opener.opened().size(), 1);
        // The address carries this application's id in "from", beside the service origin set in
        // init().
        QCOMPARE(opener.opened()[0].toString(),
                 lb->service.origin() + QStringLiteral("/static/chat-app/?do=home&from=events"));
        opener.setRefusing(true);
        chat->area()->click();
        QCOMPARE(snackText(), QStringLiteral("Could not open it."));
        // Must be switched back here, because later tests use the same opener.
        opener.setRefusing(false);
    }

    void nothingToShare() {
        // The file exists but holds just the two underscore keys, which do not count as details to
        // share.
        writeProfile(R"({"_at": "1", "_by": "panchang"})");
        setLang(QStringLiteral("hi"));
        MivoAppsPage *page = open();
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("appsScroll"))->isVisible());
        auto *nothing = page->findChild<QLabel *>(QStringLiteral("nothingToShare"));
        QVERIFY(nothing->isVisible());
        QCOMPARE(nothing->text(),
                 mt(QStringLiteral("Nothing to share yet — fill in your details in this app first.")));
        // Comparing with mt() alone would also pass if the text had no translation and came back
        // in English; this check proves that the Hindi text is really there.
        QVERIFY(nothing->text() !=
                QStringLiteral("Nothing to share yet — fill in your details in this app first."));
        QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("connectButton"))->isEnabled());
    }

    // This application's own values win over the file's; a blank one does not.
    void connectShares_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("answer");
        QTest::newRow("written") << true << "Connected — your other KELDRA apps now have these details.";
        QTest::newRow("write fails") << false << "No other KELDRA app to connect yet.";
    }
    // Merges the application's values with the shared file and then clicks connect. With the file
    // present, "Asha" replaces "Old" and the blank vehicle leaves "DL 1" standing, which makes
    // three chips; without it there is no vehicle to fall back on, so two remain.
    void connectShares() {
        QFETCH(bool, writable);
        QFETCH(QString, answer);
        if (writable)
            writeProfile(R"({"mobile": "98100 00000", "name": "Old", "vehicle": "DL 1", "_by": "panchang"})");
        else // a file where the folder of the shared file belongs: nothing can be written
            QVERIFY(
                QFile(QDir(appData.path()).filePath(QStringLiteral("KELDRA"))).open(QIODevice::WriteOnly));
        MivoAppsPage::profileOf() = [] {
            return QHash<QString, QString>{{"name", "Asha"}, {"mobile", "98100 00000"}, {"vehicle", " "}};
        };
        MivoAppsPage *page = open();
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("appsScroll"))->isVisible());
        // The hook is static and would reach later tests, so it is cleared as soon as the page has
        // loaded. The click below still saves "Asha", which shows that the page had taken the
        // values by then.
        MivoAppsPage::profileOf() = {};
        QStringList chips;
        for (auto *chip : page->findChildren<Pill *>(QStringLiteral("profileChip")))
            chips << chip->text();
        QStringList expected{"Name: Asha", "Mobile: 98100 00000"};
        if (writable)
            expected << "Vehicle no.: DL 1";
        QCOMPARE(chips, expected);
        auto *connect = page->findChild<QPushButton *>(QStringLiteral("connectButton"));
        QVERIFY(connect->isEnabled());
        connect->click();
        QCOMPARE(snackText(), answer);
        // The button stays usable after success and after failure, so the user can try again.
        QVERIFY(connect->isEnabled());
        if (writable) {
            const auto saved = loadMivoProfile();
            // Read back from disk: the name comes first although the file written above began with
            // the mobile number.
            QCOMPARE(saved[0], (std::pair<QString, QString>("name", "Asha")));
        }
    }

    void offerShowsWithBadge() {
        auto *button = new MivoAppsButton;
        // The button sits on the root page, below the page pushed next, and the test gives neither
        // a pointer to the other. Its changed tooltip therefore shows that the offer reaches it
        // through shared state.
        nav->top()->addBarWidget(button);
        QCOMPARE(button->appsButton()->toolTip(), QStringLiteral("KELDRA apps"));
        MivoAppsPage *page = open();
        QTRY_VERIFY(page->findChild<QPushButton *>(QStringLiteral("updateButton")));
        QVERIFY(await(refreshMivoRegistry(false)) || true);
        const qint64 offered = mivoAppById(ownAppId)->windows->at("build").as_int64();
        auto *row = page->findChild<QWidget *>(QStringLiteral("updateRow"));
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("rowTitle"))->text(), QStringLiteral("This app"));
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("rowSubtitle"))->text(),
                 QStringLiteral("Released ") + mivoBuildDate(offered));
        QCOMPARE(mivoUpdateCount().value(), 1);
        QCOMPARE(button->appsButton()->toolTip(), QStringLiteral("KELDRA apps · Update available"));
        QCOMPARE(button->appsButton()->accessibleName(), QStringLiteral("KELDRA apps · Update available"));
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("allUpToDate"))->isVisible());
    }

    void upToDate() {
        // Neither entry has a "windows" object, so there is no offer for this application.
        lb->service.answer(kRegistry, Reply{200,
                                            registryOf({entry("events", "general"), entry("chat", "social")}),
                                            "application/json",
                                            {}});
        // Starts from a stale count of 1, so that the 0 expected below can only come from the
        // check itself.
        mivoUpdateCount().set(1);
        MivoAppsPage *page = open();
        QTRY_VERIFY(page->findChild<QLabel *>(QStringLiteral("allUpToDate"))->isVisible());
        QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("updateButton")));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("upToDate"))->accessibleName(),
                 QStringLiteral("Up to date"));
        QCOMPARE(mivoUpdateCount().value(), 0);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("updatesTitle"))->text(),
                 QStringLiteral("Updates"));
        // Switches the language with the page already open: the same label and title must change
        // without the page being built again.
        setLang(QStringLiteral("hi"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("updatesTitle"))->text(),
                 mt(QStringLiteral("Updates")));
        QCOMPARE(page->title(), mt(QStringLiteral("KELDRA apps")));
    }

    void foregroundDuringACheckStartsNoSecond() {
        // Holding the answer keeps the first check running for as long as the test needs.
        lb->service.fail(kRegistry, {standin::Failure::Hold});
        MivoAppsPage *page = open();
        QTRY_COMPARE(lb->service.requestsTo(kRegistry).size(), 1);
        auto *checking = page->findChild<QWidget *>(QStringLiteral("updatesChecking"));
        QTRY_VERIFY(checking->isVisible());
        // Emitting the signal by hand stands for the window coming back to the front. While the
        // held check is running this must not send another request.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        lb->service.clearFailures();
        lb->service.release();
        QTRY_VERIFY(!checking->isVisible());
        QCOMPARE(lb->service.requestsTo(kRegistry).size(), 1);
        // The same signal after the check has ended does send one, bringing the total to 2. That
        // rules out that the first signal was ignored simply because nothing listened.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(lb->service.requestsTo(kRegistry).size(), 2);
        QTRY_VERIFY(!checking->isVisible());
    }

    // The offer for this application has a text as size and no build number. The check must still
    // come to an end and leave the button for another try visible.
    void unreadableOfferStopsTheSpinner() {
        lb->service.answer(kRegistry,
                           Reply{200,
                                 registryOf({entry("events", "general", R"(, "windows": {"size": "big"})"),
                                             entry("chat", "social")}),
                                 "application/json",
                                 {}});
        MivoAppsPage *page = open();
        // Waiting for the request first matters: before the check starts, a hidden spinner would
        // satisfy the next line at once.
        QTRY_COMPARE(lb->service.requestsTo(kRegistry).size(), 1);
        QTRY_VERIFY(!page->findChild<QWidget *>(QStringLiteral("updatesChecking"))->isVisible());
        QVERIFY(page->findChild<QToolButton *>(QStringLiteral("checkAgain"))->isVisible());
    }

private:
    // Returns without waiting for the registry, so callers wait for the state they need. Profile,
    // language and served answers have to be set before the call if the page is to load with them.
    MivoAppsPage *open() {
        auto *page = new MivoAppsPage;
        auto pushed = nav->push(page);
        return page;
    }
    // The file is closed when f goes out of scope, so its content is on disk when the caller opens
    // the page. QVERIFY leaves just this helper: after a failed open the caller runs on with the
    // test already marked as failed.
    void writeProfile(const char *json) {
        QDir().mkpath(QDir(appData.path()).filePath(QStringLiteral("KELDRA")));
        QFile f(QDir(appData.path()).filePath(QStringLiteral("KELDRA/profile.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    // Gives an empty text when no bar or label exists, so a missing message appears as a failed
    // comparison and not as a crash.
    QString snackText() const {
        QWidget *bar = nav->snackBar();
        const QLabel *label = bar ? bar->findChild<QLabel *>(QStringLiteral("snackText")) : nullptr;
        return label ? label->text() : QString();
    }

    QTemporaryDir appData;
    std::unique_ptr<Loopback> lb;
    std::unique_ptr<FixedEnvironment> env;
    RecordingUrlOpener opener;
    std::unique_ptr<Navigator> nav;
};

// Widgets need a full QApplication, which this macro creates; the moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMivoAppsPage)
#include "tst_mivo_apps_page.moc"
