/*
 * Drives the updater from the start-up check to the installer's launch against a loopback service,
 * with a recording process from which the tests read what was started and which exit code was
 * asked for. One Run stands for one start of the program; Runs in a test share stored preferences
 * and the update folder, which is how a download or a tried installation reaches the next start.
 * The check leaves a record and arms the exit hook; closing, the snack bar's action or the next
 * start then installs. The user's own update, through run(), downloads and installs in one go
 * without a record.
 */
#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "core/link/update/mivo_exit_hook.h"
#include "core/link/update/mivo_update_record.h"
#include "support/loopback.h"
#include "support/recording_app_process.h"
#include "support/zip_maker.h"
#include "ui/link/update/mivo_close_watcher.h"
#include "ui/link/update/mivo_download_panel.h"
#include "ui/link/update/mivo_updater.h"
#include "ui/nav/navigator.h"

#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStandardPaths>

using namespace std::chrono_literals;
using standin::Reply;

namespace {

// The lines written in the update's log category while a capture runs.
QStringList *captured = nullptr;
// Receives the lines that capture() does not keep. It is set from the return value of
// qInstallMessageHandler(), so it must be filled before a line of another category arrives.
QtMessageHandler previousHandler = nullptr;

// Only lines of the category "events.update" are kept, and only while captured points to a list;
// the rest goes on to the earlier handler, so other messages of the test run still appear.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (captured && QLatin1String(context.category) == QLatin1String("events.update"))
        captured->append(text);
    else
        previousHandler(type, context, text);
}

// Path under which the service serves the registry; a test that needs a different offer replaces
// the answer here and refreshes again.
const QString kRegistry = QStringLiteral("/static/mivo-apps.json");
const QString kDownloaded = QStringLiteral("Update downloaded — it installs when you close the app.");

// One run of the program: its preferences, its process and its updater.
struct Run {
    // The lambdas capture this, so a Run has to stay at its address: the tests keep it in a
    // unique_ptr or as a local and do not move it. The build given here is the one this start
    // claims to be, which lets a test play the old program and the updated one in turn.
    Run(std::unique_ptr<Prefs> p, const QString &temp, qint64 build)
        : prefs(std::move(p))
        , updater({[this] { return prefs.get(); }, MivoUpdateFolder(temp),
                   [this]() -> AppProcess & { return process; }, build, 0ms}) {}

    // Members are built in this order and destroyed in reverse, so the preferences and the process
    // that the updater reaches through its lambdas exist for as long as it does.
    std::unique_ptr<Prefs> prefs;
    RecordingAppProcess process{QStringLiteral("/opt/keldra/keldra-events"), 31};
    MivoUpdater updater;
};

} // namespace

// Each test gets a new service, navigator and page, while the temporary directory serves them all.
// Tests that play several starts create one Run after another inside a single test function.
class TestMivoUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The application's own update folder lies in a test location, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The order matters: the configuration has to point at the loopback service before the
    // registry is refreshed, and the offered build can only be read from a loaded registry. The
    // requests made here are cleared at the end so that a test sees only its own.
    void init() {
        lb = std::make_unique<Loopback>();
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString(), lb->service.origin()});
        // The registry of this process comes from this stand-in, which offers a newer build.
        QVERIFY(await(refreshMivoRegistry(true)));
        offered = mivoAppById(ownAppId)->windows->at("build").as_int64();
        // Without a newer build on offer the updater would have nothing to download, and the tests
        // below would check nothing.
        QVERIFY(offered > appBuild);
        nav = std::make_unique<Navigator>();
        page = new Page;
        nav->setRoot(page);
        nav->resize(420, 700);
        nav->show();
        lb->service.clearRequests();
    }
    // Undoes what outlives a test. The hook goes first, as it may still hold a callback into a Run
    // that has ended; the configuration is emptied before lb, because it carries a raw pointer to
    // the preferences lb owns. The update folder is deleted because temp is shared and a leftover
    // archive could be reused by the next test.
    void cleanup() {
        mivoExitHook().arm({});
        nav.reset();
        QCoreApplication::sendPostedEvents();
        setMivoLinkConfig({});
        QDir(MivoUpdateFolder(temp.path()).path()).removeRecursively();
        lb.reset();
    }

    // A run that closes its window installs on close; when the old build still runs afterwards
    // (the script failed), each start offers the reused download again and never installs at
    // start; the run of the new build drops the record.
    void installOnCloseAcrossRuns() {
        // Each Run opens the preferences anew, so what a later start knows of an earlier one has
        // come through storage and not through memory.
        auto first = std::make_unique<Run>(lb->reopenPrefs(), temp.path(), appBuild);
        await(first->updater.checkAtStart(page));
        QCOMPARE(archiveRequests(), 1);
        QCOMPARE(mivoUpdateCount().value(), 1);
        // The record is JSON text with the build and the path of the archive; the next start
        // relies on both, so the file has to exist at that path.
        const auto ready = jsontext::parseObject(first->prefs->string(kUpdateReadyKey)->toUtf8());
        QCOMPARE(ready->at("build").as_int64(), offered);
        QVERIFY(QFile::exists(QString::fromStdString(std::string(ready->at("path").as_string()))));
        QCOMPARE(snackText(), kDownloaded);
        QCOMPARE(nav->snackBar()->findChild<QPushButton *>(QStringLiteral("snackAction"))->text(),
                 QStringLiteral("Restart now"));
        // The limit is kept by the updater object: this second call downloads nothing, while the
        // new updater of the second Run below checks again.
        await(first->updater.checkAtStart(page)); // once per process
        QCOMPARE(archiveRequests(), 1);

        mivoExitHook().run(); // the window is asked to close
        QCOMPARE(first->process.started().size(), 1);
        // On this road the window is closing already, so the installer is started without an exit
        // code being asked for. "Restart now" and an installation at start do ask for one, and it
        // is 0.
        QVERIFY(!first->process.exitCode());
        // The tried build is stored as the installer starts. The second start finds it equal to
        // the offered build and therefore offers the download instead of installing it by itself.
        QCOMPARE(lb->reopenPrefs()->integer(kUpdateTriedKey), offered);
        first.reset();

        auto second = std::make_unique<Run>(lb->reopenPrefs(), temp.path(), appBuild);
        // Removes the first run's snack bar, so that the text compared below is the one the second
        // start shows.
        nav->snackBar()->deleteLater();
        await(second->updater.checkAtStart(page));
        QVERIFY(second->process.started().isEmpty());
        QCOMPARE(archiveRequests(), 1); // the archive is reused
        QCOMPARE(snackText(), kDownloaded);
        // A build that was tried once is held back only from installation at start; the hook is
        // armed again, and the next close starts the installer a second time.
        QVERIFY(mivoExitHook().armed());
        mivoExitHook().run();
        QCOMPARE(second->process.started().size(), 1);
        second.reset();

        // This start claims the offered build itself, as after a successful installation: the
        // record is outdated, so it is dropped and the update count falls from 1 to 0.
        Run updated(lb->reopenPrefs(), temp.path(), offered);
        await(updated.updater.checkAtStart(page));
        QVERIFY(updated.process.started().isEmpty());
        QVERIFY(!updated.prefs->string(kUpdateReadyKey));
        QCOMPARE(mivoUpdateCount().value(), 0);
    }

    // A run that ended without the close request leaves its download to the next start, which
    // installs it at once and restarts; once tried, a start does not install it again.
    void installAtNextStartOnce() {
        auto first = std::make_unique<Run>(lb->reopenPrefs(), temp.path(), appBuild);
        await(first->updater.checkAtStart(page));
        QVERIFY(first->prefs->string(kUpdateReadyKey));
        first.reset();
        // The hook was armed by the first run and has not been run; emptying it plays a program
        // that ended without a close request, and lets go of a callback into the Run just
        // destroyed.
        mivoExitHook().arm({});
        // From here the list shows what the second start asks for. It stays empty, which proves
        // that the installation comes from the archive on disk, without even a look at the
        // registry.
        lb->service.clearRequests();

        auto second = std::make_unique<Run>(lb->reopenPrefs(), temp.path(), appBuild);
        await(second->updater.checkAtStart(page));
        QCOMPARE(snackText(), QStringLiteral("Updating to the new version…"));
        QCOMPARE(second->process.started().size(), 1);
        // Code 0 shows that the start ended the program itself, so the installer can replace it.
        QCOMPARE(second->process.exitCode(), 0);
        QCOMPARE(second->process.started()[0].program, QStringLiteral("powershell.exe"));
        QCOMPARE(lb->reopenPrefs()->integer(kUpdateTriedKey), offered);
        QVERIFY(lb->service.requests().isEmpty());
        second.reset();

        // The second start stored the offered build as tried, so the same record now leads to the
        // offer in the snack bar and to no installer.
        Run third(lb->reopenPrefs(), temp.path(), appBuild);
        await(third.updater.checkAtStart(page));
        QVERIFY(third.process.started().isEmpty());
        QVERIFY(!third.process.exitCode());
        QCOMPARE(snackText(), kDownloaded);
    }

    // The action on the snack bar takes the road of an immediate restart: one installer is started
    // and the program ends with code 0, without waiting for the window to close.
    void restartNowInstalls() {
        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        await(run.updater.checkAtStart(page));
        auto *action = nav->snackBar()->findChild<QPushButton *>(QStringLiteral("snackAction"));
        QVERIFY(action);
        action->click();
        QCOMPARE(run.process.started().size(), 1);
        QCOMPARE(run.process.exitCode(), 0);
    }

    void unreadableOfferEndsTheCheckSilently() {
        // The build is a word where a number is expected, and the second app has no "windows" part
        // at all. The refresh still has to succeed, so that the bad value is met by the update
        // check, which must end without a record and without a snack bar.
        lb->service.answer(kRegistry, Reply{200,
                                            R"({"apps": [{"id": "events", "windows": {"build": "soon"}},
                                                         {"id": "chat"}]})",
                                            "application/json",
                                            {}});
        QVERIFY(await(refreshMivoRegistry(true)));
        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        await(run.updater.checkAtStart(page));
        QVERIFY(!run.prefs->string(kUpdateReadyKey));
        QVERIFY(!nav->snackBar());
    }

    void userUpdateDownloadsAndRestarts() {
        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        // The size 0 stands for a size that is not known: the archive served here is longer than
        // that and is accepted all the same.
        const MivoUpdate offer{*mivoAppById(ownAppId), offered, 0,
                               lb->service.origin() +
                                   QStringLiteral("/static/updates/events-%1.zip").arg(offered)};
        // Holding the answer keeps the download open, so the panel can be looked at before it
        // disappears. The task is therefore not awaited at once but kept in running and awaited
        // after the release.
        lb->service.fail(QUrl(offer.zip).path(), {standin::Failure::Hold});
        auto running = run.updater.run(page, offer);
        QTRY_VERIFY(!nav->panels().isEmpty());
        auto *panel = nav->panels().last();
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("🎊 KELDRA Events"));
        // No percentage appears yet, because no part of the answer has arrived from which a
        // fraction could be worked out.
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("downloadText"))->text(),
                 QStringLiteral("Downloading…"));
        lb->service.clearFailures();
        lb->service.release();
        QVERIFY(await(std::move(running)));
        QVERIFY(nav->panels().isEmpty());
        QCOMPARE(run.process.started().size(), 1);
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY(!run.prefs->string(kUpdateReadyKey)); // no record on this road
    }

    // Any failed download, whatever broke it, is told as one; nothing is started, nothing ends,
    // and no archive is left to install.
    void userUpdateFailureIsShown_data() {
        // The rows fail at different stages: a bad status, a lost connection, a body of 999 or
        // 2000 bytes where the offer says 1000, and an archive whose entry points out of its
        // folder. The last one has status 200 and size 0, so only its content can refuse it.
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<qint64>("size");
        QTest::newRow("server error") << 500 << QByteArray("down") << 0ll;
        QTest::newRow("refused") << 404 << QByteArray("Not Found") << 0ll;
        QTest::newRow("connection dropped") << 0 << QByteArray() << 0ll;
        QTest::newRow("short") << 200 << QByteArray(999, 'z') << 1000ll;
        QTest::newRow("long") << 200 << QByteArray(2000, 'z') << 1000ll;
        QTest::newRow("hostile archive")
            << 200 << rawZip({{"App/a.txt"}, {"../../evil.txt", "App/b.txt"}}) << 0ll;
    }
    void userUpdateFailureIsShown() {
        QFETCH(int, status);
        QFETCH(QByteArray, served);
        QFETCH(qint64, size);
        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        lb->service.answer(QStringLiteral("/dl/events-9.zip"), Reply{status, served, "application/zip", {}});
        // Status 0 is no HTTP status but the mark of the row in which the connection is cut
        // instead of answered.
        if (status == 0)
            lb->service.fail(QStringLiteral("/dl/events-9.zip"), {standin::Failure::Drop});
        const MivoUpdate offer{*mivoAppById(ownAppId), offered, size,
                               lb->service.origin() + QStringLiteral("/dl/events-9.zip")};
        QVERIFY(!await(run.updater.run(page, offer)));
        QVERIFY(nav->panels().isEmpty());
        QCOMPARE(snackText(), QStringLiteral("Could not download — check your internet connection."));
        QVERIFY(run.process.started().isEmpty());
        QVERIFY(!run.process.exitCode());
        // The archive would lie in the update folder under the last part of its address,
        // events-9.zip; after a failure it must be gone.
        QVERIFY(!QFile::exists(MivoUpdateFolder(temp.path()).path() + QStringLiteral("/events-9.zip")));

        // An offer for another application is turned down before the network is touched: run()
        // answers false and the service has seen no request.
        MivoUpdate other = offer;
        other.app = *mivoAppById(QStringLiteral("chat"));
        lb->service.clearRequests();
        QVERIFY(!await(run.updater.run(page, other)));
        QVERIFY(lb->service.requests().isEmpty());
    }

    // The percentage is the fraction times 100, rounded to the nearest whole number: 0.424 gives
    // 42.4 and shows 42, 0.425 gives 42.5 and shows 43.
    void downloadText_data() {
        QTest::addColumn<double>("fraction"); // negative: none known yet
        QTest::addColumn<QString>("text");
        QTest::newRow("not known") << -1.0 << "Downloading…";
        QTest::newRow("none yet") << 0.0 << "Downloading…  0%";
        QTest::newRow("rounded down") << 0.424 << "Downloading…  42%";
        QTest::newRow("rounded up") << 0.425 << "Downloading…  43%";
        QTest::newRow("whole") << 1.0 << "Downloading…  100%";
    }
    void downloadText() {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        MivoDownloadPanel panel(QStringLiteral("🎊 KELDRA Events"));
        // For the negative row setFraction() is not called, so the text compared is the one a new
        // panel starts with.
        if (fraction >= 0)
            panel.setFraction(fraction);
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("downloadText"))->text(), text);
    }

    // An archive that fails the check is never offered: the start-up check deletes it and says
    // nothing.
    void hostileDownloadIsNeverOffered() {
        // A hostile archive of exactly the offered size.
        const qint64 size = mivoAppById(ownAppId)->windows->at("size").as_int64();
        // The filler has to bring the archive to the offered size to the byte, or the size alone
        // would refuse it and the content would go untested. An archive with no filler gives the
        // overhead; if that were 200 bytes and the offer 1000, the filler would be 800. This works
        // because each byte of filler adds one byte to the archive.
        const auto hostile = [](qint64 fill) {
            return rawZip({{"App/a.txt"}, {"App/../../../x.txt", {}, {}, QByteArray(fill, 'x')}});
        };
        const QByteArray body = hostile(size - hostile(0).size());
        QCOMPARE(body.size(), size);
        lb->service.answer(QStringLiteral("/static/updates/events-%1.zip").arg(offered),
                           Reply{200, body, "application/zip", {}});
        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        await(run.updater.checkAtStart(page));
        // One request shows that the archive did arrive, so the empty folder below is the result
        // of the check deleting it and not of a download that was never made.
        QCOMPARE(archiveRequests(), 1);
        QVERIFY(!nav->snackBar());
        QVERIFY(!run.prefs->string(kUpdateReadyKey));
        QVERIFY(!mivoExitHook().armed());
        const QStringList left = QDir(MivoUpdateFolder(temp.path()).path()).entryList(QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    // Where the launcher cannot start the installer nothing closes and the offer stays as it
    // was: no "Updating" at start, nothing downloaded, "Update" answers false.
    void withoutInstallerNothingEnds() {
        auto first = std::make_unique<Run>(lb->reopenPrefs(), temp.path(), appBuild);
        await(first->updater.checkAtStart(page)); // a run that never closed its window
        QVERIFY(first->prefs->string(kUpdateReadyKey));
        first.reset();
        mivoExitHook().arm({});
        nav->snackBar()->deleteLater();
        // deleteLater() acts only when events are handled, so the test waits here; otherwise the
        // old bar could be taken for one shown by the next start.
        QTRY_VERIFY(!nav->snackBar());
        lb->service.clearRequests();

        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        // With an installer this start would install the waiting download at once, as in
        // installAtNextStartOnce(); the missing installer is the only difference.
        run.process.setInstallerMissing();
        await(run.updater.checkAtStart(page));
        QVERIFY(!nav->snackBar());
        QCOMPARE(mivoUpdateCount().value(), 1);
        QVERIFY(!mivoExitHook().armed());
        const MivoUpdate offer{*mivoAppById(ownAppId), offered, 0,
                               lb->service.origin() +
                                   QStringLiteral("/static/updates/events-%1.zip").arg(offered)};
        QVERIFY(!await(run.updater.run(page, offer)));
        QVERIFY(nav->panels().isEmpty());
        QVERIFY(run.process.started().isEmpty());
        QVERIFY(!run.process.exitCode());
        QCOMPARE(archiveRequests(), 0);
        QVERIFY(run.prefs->string(kUpdateReadyKey)); // the download waits as it was
        // The build is not marked as tried, so a later start that has an installer may still
        // install it by itself.
        QVERIFY(!run.prefs->integer(kUpdateTriedKey));
    }

    // The application's own updater, over the process layer the program works with: a good
    // archive installs and the program ends with code 0, and the program then ends cleanly.
    void applicationUpdaterRestarts() {
        RecordingAppProcess process(QStringLiteral("/opt/keldra/keldra-events"), 31);
        // Has to come before runMivoUpdate(), which takes the process set here instead of one
        // passed to it.
        setAppProcess(&process);
        const MivoUpdate offer{*mivoAppById(ownAppId), offered, 0,
                               lb->service.origin() +
                                   QStringLiteral("/static/updates/events-%1.zip").arg(offered)};
        const bool started = await(runMivoUpdate(page, offer));
        // The process is a local, so the pointer to it is withdrawn before the first check: a
        // failing QVERIFY returns from the function at once and would leave the pointer behind.
        // For the same reason the result is stored first and checked afterwards.
        setAppProcess(nullptr);
        QVERIFY(started);
        QCOMPARE(process.started().size(), 1);
        QCOMPARE(process.exitCode(), 0);
        // The application's own folder is not the one under temp that cleanup() deletes, so the
        // test removes it itself.
        QDir(mivoUpdateFolder().path()).removeRecursively();
    }

    // Each step leaves a line in the update's log category once it is switched on, and no line
    // names a file (a path holds the user's name).
    void stepsAreLogged() {
        QStringList lines;
        // The list is set before the handler that writes to it, and taken away after the old
        // handler is back. No check stands in between, since a failing one would return with the
        // handler still installed and pointing at a local list.
        captured = &lines;
        previousHandler = qInstallMessageHandler(capture);
        QLoggingCategory::setFilterRules(QStringLiteral("events.update=true"));
        Run run(lb->reopenPrefs(), temp.path(), appBuild);
        await(run.updater.checkAtStart(page));
        // Running the hook adds the last of the expected steps, "install started"; the check alone
        // ends with the download waiting.
        mivoExitHook().run();
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);
        captured = nullptr;
        const QString all = lines.join(u'\n');
        for (const char *step :
             {"check:", "download started", "download complete", "archive check passed", "install started"})
            QVERIFY2(all.contains(QLatin1String(step)), qPrintable(all));
        QVERIFY(!all.contains(temp.path()));
    }

    // The watcher turns the closing of the window into one run of the hook and lets the close go
    // through. The hook is disarmed by its run, so a second close would not start a second
    // installer.
    void closingRunsTheHookOnce() {
        QWidget window;
        new MivoCloseWatcher(&window);
        window.show();
        int runs = 0;
        mivoExitHook().arm([&runs] { ++runs; });
        QVERIFY(window.close());
        QCOMPARE(runs, 1);
        QVERIFY(!window.isVisible());
        QVERIFY(!mivoExitHook().armed());
    }

private:
    // Counts requests for the offered build's archive alone, so requests for the registry do not
    // disturb it; a reused download leaves the number unchanged.
    int archiveRequests() const {
        return int(
            lb->service.requestsTo(QStringLiteral("/static/updates/events-%1.zip").arg(offered)).size());
    }
    // Gives an empty text when there is no bar or no label in it, so a comparison fails with a
    // readable message instead of following a null pointer.
    QString snackText() const {
        QWidget *bar = nav->snackBar();
        const QLabel *label = bar ? bar->findChild<QLabel *>(QStringLiteral("snackText")) : nullptr;
        return label ? label->text() : QString();
    }

    // One directory for the whole test object; it keeps the downloads from one Run to the next.
    QTemporaryDir temp;
    std::unique_ptr<Loopback> lb;
    std::unique_ptr<Navigator> nav;
    // The current test's page, set as the navigator's root; init() replaces it each time.
    Page *page = nullptr;
    qint64 offered = 0;
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestMivoUpdateCheck)
#include "tst_mivo_update_check.moc"
