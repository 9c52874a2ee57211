#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/update/mivo_archive_check.h"
#include "core/link/update/mivo_download.h"
#include "core/link/update/mivo_installer.h"
#include "core/link/update/mivo_update.h"
#include "core/link/update/mivo_update_folder.h"
#include "core/link/update/mivo_update_record.h"
#include "core/link/update/mivo_update_script.h"
#include "core/platform/app_dirs.h"
#include "core/platform/app_process.h"
#include "core/util/data.h"
#include "support/loopback.h"
#include "support/recording_app_process.h"
#include "support/zip_maker.h"

#include <QDir>
#include <QFile>

using standin::Reply;

namespace {

// The archive that the stand-in serves for every offered build.
QByteArray servedArchive() {
    QFile f(QStringLiteral(":/standin/fixtures/updates/events-update.zip"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

MivoApp ownWith(const QString &windows) {
    MivoApp app = *mivoAppById(ownAppId);
    if (!windows.isEmpty())
        app.windows = *jsontext::parseObject(windows.toUtf8());
    return app;
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The first line of a script read as PowerShell reads it: the code outside single-quoted
// literals, and the literals' values (a doubled quote inside one is one quote).
struct ReadLine {
    QString code;
    QStringList literals;
};

ReadLine readAsPowerShell(const QString &line) {
    const auto isQuote = [](QChar c) {
        return c == u'\'' || c == u'\u2018' || c == u'\u2019' || c == u'\u201A' || c == u'\u201B';
    };
    ReadLine out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!isQuote(line[i])) {
            out.code += line[i];
            continue;
        }
        QString value;
        for (++i; i < line.size(); ++i) {
            if (isQuote(line[i]) && i + 1 < line.size() && isQuote(line[i + 1]))
                value += line[++i];
            else if (isQuote(line[i]))
                break;
            else
                value += line[i];
        }
        out.literals << value;
    }
    return out;
}

} // namespace

class TestMivoUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        lb = std::make_unique<Loopback>();
        folder.emplace(temp.path());
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString(), lb->service.origin()});
    }
    void cleanup() {
        setMivoLinkConfig({});
        QDir(folder->path()).removeRecursively();
        lb.reset();
    }

    void offer_data() {
        QTest::addColumn<QString>("windows"); // empty: no desktop block
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<qint64>("size");
        const QString zip = QString::fromUtf8("\"zip\": \"https://dl.example/events-1001.zip\"");
        QTest::newRow("no desktop block") << QString() << false << false << 0ll;
        QTest::newRow("same build") << R"({"build": 1000, )" + zip + "}" << false << false << 0ll;
        QTest::newRow("next build") << R"({"build": 1001, "size": 5, )" + zip + "}" << true << false << 5ll;
        QTest::newRow("fraction truncated") << R"({"build": 1000.9, )" + zip + "}" << false << false << 0ll;
        QTest::newRow("no size") << R"({"build": 1001.2, )" + zip + "}" << true << false << 0ll;
        QTest::newRow("empty zip") << R"({"build": 1001, "zip": ""})" << false << false << 0ll;
        QTest::newRow("zip a number") << R"({"build": 1001, "zip": 7})" << false << false << 0ll;
        QTest::newRow("http") << R"({"build": 1001, "zip": "http://dl.example/events-1001.zip"})" << false
                              << false << 0ll;
        QTest::newRow("build a text") << R"({"build": "1001", )" + zip + "}" << false << true << 0ll;
        QTest::newRow("size a text, old build")
            << R"({"build": 3, "size": "9", )" + zip + "}" << false << true << 0ll;
    }
    void offer() {
        QFETCH(QString, windows);
        QFETCH(bool, offered);
        QFETCH(bool, unreadable);
        QFETCH(qint64, size);
        const MivoApp app = ownWith(windows);
        if (unreadable) {
            QVERIFY_THROWS_EXCEPTION(DocError, mivoOffer(app, 1000, {}, false));
            return;
        }
        const auto offer = mivoOffer(app, 1000, {}, false);
        QCOMPARE(bool(offer), offered);
        if (offer) {
            QCOMPARE(offer->build, 1001);
            QCOMPARE(offer->size, size);
            QVERIFY(offer->isSelf() && !offer->install);
        }
    }

    void loopbackOriginOnlyWhenNamed() {
        const QString zip = lb->service.origin() + QStringLiteral("/static/updates/events-1001.zip");
        const MivoApp app = ownWith(QStringLiteral(R"({"build": 1001, "zip": "%1"})").arg(zip));
        QVERIFY(mivoOffer(app, 1000, {}, false));
        QVERIFY(!mivoArchiveAddressAllowed(QUrl(QStringLiteral("http://127.0.0.1:1/events-1.zip"))));
        QVERIFY(!mivoArchiveAddressAllowed(QUrl(QStringLiteral("http://user@") +
                                                QUrl(lb->service.origin()).authority() +
                                                QStringLiteral("/e.zip"))));
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString(), QString()});
        QVERIFY(!mivoOffer(app, 1000, {}, false));
    }

    void buildDate_data() {
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("date");
        QTest::newRow("start") << 0ll << "01-01-2026";
        QTest::newRow("last minute of the first day") << 1109ll << "01-01-2026";
        QTest::newRow("midnight in India") << 1110ll << "02-01-2026";
        QTest::newRow("December") << 491566ll << "08-12-2026";
    }
    void buildDate() {
        QFETCH(qint64, build);
        QFETCH(QString, date);
        QCOMPARE(mivoBuildDate(build), date);
    }

    void scriptText_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("on close") << false;
        QTest::newRow("with restart") << true;
    }
    void scriptText() {
        QFETCH(bool, restart);
        const MivoScriptInput in{
            QStringLiteral(R"(C:\Users\Ann O'Neil\AppData\Local\Temp\mivo_updates\events-9.zip)"),
            QStringLiteral(R"(C:\Users\Ann O'Neil\AppData\Local\Temp\mivo_updates\unpacked_events)"),
            QStringLiteral(R"(C:\Program Files\KELDRA Events)"),
            QStringLiteral(R"(C:\Program Files\KELDRA Events\keldra-events.exe)"),
            4242,
            restart};
        QString expected =
            "$zip = 'C:\\Users\\Ann O''Neil\\AppData\\Local\\Temp\\mivo_updates\\events-9.zip'; "
            "$work = 'C:\\Users\\Ann O''Neil\\AppData\\Local\\Temp\\mivo_updates\\unpacked_events'; "
            "$dest = 'C:\\Program Files\\KELDRA Events'; "
            "$exe = 'C:\\Program Files\\KELDRA Events\\keldra-events.exe'\r\n"
            "Wait-Process -Id 4242 -Timeout 120 -ErrorAction SilentlyContinue\r\n"
            "Start-Sleep -Milliseconds 700\r\n"
            "try {\r\n"
            "  if (Test-Path -LiteralPath $work) { Remove-Item -LiteralPath $work -Recurse -Force }\r\n"
            "  Expand-Archive -LiteralPath $zip -DestinationPath $work -Force -ErrorAction Stop\r\n"
            "  $src = Get-ChildItem -LiteralPath $work -Directory | Select-Object -First 1\r\n"
            "  if (-not $src) { throw \"empty update\" }\r\n"
            "  robocopy $src.FullName $dest /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null\r\n"
            "  if ($LASTEXITCODE -ge 8) { throw \"copy failed (robocopy $LASTEXITCODE)\" }\r\n"
            "  Remove-Item -LiteralPath $work -Recurse -Force; Remove-Item -LiteralPath $zip -Force\r\n"
            "} catch { Add-Content -LiteralPath ($zip + \".log\") -Value (\"\" + (Get-Date) + \" \" + $_) "
            "}\r\n";
        if (restart)
            expected += "Start-Process -FilePath $exe\r\n";
        QCOMPARE(mivoApplyScript(in), expected);
    }

    void hostileFolderNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << "O'Brien";
        QTest::newRow("closing quote and command") << "x'; Remove-Item -Recurse C:\\; '";
        QTest::newRow("dollar subexpression") << "$(Stop-Computer)";
        QTest::newRow("variable") << "$env:USERPROFILE";
        QTest::newRow("backticks") << "`whoami`";
        QTest::newRow("semicolons") << "a; Start-Process calc;";
        QTest::newRow("non-ASCII") << "दिनेश कुमार";
        QTest::newRow("typographic quotes") << "it’s ‘mine’; calc";
        QTest::newRow("double quotes") << "\"quoted\" $x";
    }
    void hostileFolderNames() {
        QFETCH(QString, name);
        const QString home = QStringLiteral("C:\\Users\\") + name;
        const MivoScriptInput in{home + QStringLiteral("\\Temp\\mivo_updates\\events-9.zip"),
                                 home + QStringLiteral("\\Temp\\mivo_updates\\unpacked_events"),
                                 home + QStringLiteral("\\Apps\\") + name,
                                 home + QStringLiteral("\\Apps\\") + name +
                                     QStringLiteral("\\keldra-events.exe"),
                                 7,
                                 true};
        const QStringList lines = mivoApplyScript(in).split(QStringLiteral("\r\n"));
        const ReadLine first = readAsPowerShell(lines[0]);
        // The code around the four literals is the same as for any name, and each literal holds
        // exactly its path.
        QCOMPARE(first.code, QStringLiteral("$zip = ; $work = ; $dest = ; $exe = "));
        QCOMPARE(first.literals, (QStringList{in.archive, in.work, in.dest, in.executable}));
        // The other lines do not depend on the paths.
        const MivoScriptInput plain{
            QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), 7, true};
        QCOMPARE(lines.mid(1), mivoApplyScript(plain).split(QStringLiteral("\r\n")).mid(1));
    }

    void archiveChecks_data() {
        QTest::addColumn<QStringList>("names"); // a name ending in "/" is a folder
        QTest::addColumn<bool>("safe");
        QTest::newRow("one folder") << QStringList{"KELDRA Events/", "KELDRA Events/keldra-events.exe",
                                                   "KELDRA Events/lib/Qt6Core.dll"}
                                    << true;
        QTest::newRow("files without folder entry") << QStringList{"App/a.exe", "App/b/c.dll"} << true;
        QTest::newRow("dot segments inside") << QStringList{"./App/a.exe", "App/./b.dll"} << true;
        QTest::newRow("two top-level folders") << QStringList{"App/a.exe", "Other/b.dll"} << false;
        QTest::newRow("a file beside the folder") << QStringList{"App/a.exe", "readme.txt"} << false;
        QTest::newRow("only a file") << QStringList{"a.exe"} << false;
        QTest::newRow("absolute") << QStringList{"App/a.exe", "/etc/cron.d/x"} << false;
        QTest::newRow("backslash absolute") << QStringList{"\\Windows\\x.dll"} << false;
        QTest::newRow("drive letter") << QStringList{"C:/Windows/x.dll"} << false;
        QTest::newRow("drive relative") << QStringList{"C:App/x.dll"} << false;
        QTest::newRow("dot-dot") << QStringList{"App/../../x.exe"} << false;
        QTest::newRow("backslash dot-dot") << QStringList{"App\\..\\..\\x.exe"} << false;
        QTest::newRow("dot-dot at the end") << QStringList{"App/a/.."} << false;
        QTest::newRow("empty") << QStringList{} << false;
    }
    void archiveChecks() {
        QFETCH(QStringList, names);
        QFETCH(bool, safe);
        QList<std::pair<QString, QByteArray>> entries;
        for (const QString &name : names)
            entries.append({name, name.endsWith(QLatin1Char('/')) ? QByteArray() : QByteArray("bytes")});
        const QString zip = folder->path() + QStringLiteral("/events-5.zip");
        QVERIFY(writeZip(zip, entries));
        QCOMPARE(mivoArchiveIsSafe(zip, folder->workPath()), safe);
    }

    void notAZipIsUnsafe() {
        const QString zip = folder->path() + QStringLiteral("/events-5.zip");
        writeFile(zip, QByteArray("PK\x03\x04 not really a zip archive"));
        QVERIFY(!mivoArchiveIsSafe(zip, folder->workPath()));
        QVERIFY(!mivoArchiveIsSafe(folder->path() + QStringLiteral("/missing.zip"), folder->workPath()));
    }

    // Hand-built archives whose names disagree: the names an extractor creates are those of the
    // central directory, and every other name of an entry must be the same.
    void archiveNamesAgree_data() {
        QTest::addColumn<QList<RawZipEntry>>("entries");
        QTest::addColumn<bool>("safe");
        QTest::newRow("names agree") << QList<RawZipEntry>{{"App/a.txt"}, {"App/b/c.dll"}} << true;
        QTest::newRow("central name climbs out")
            << QList<RawZipEntry>{{"App/a.txt"}, {"../../x.txt", "App/b.txt"}} << false;
        QTest::newRow("central name absolute")
            << QList<RawZipEntry>{{"App/a.txt"}, {"/etc/x.txt", "App/b.txt"}} << false;
        QTest::newRow("local name differs") << QList<RawZipEntry>{{"App/a.txt", "App/b.txt"}} << false;
        QTest::newRow("Unicode path climbs out")
            << QList<RawZipEntry>{{"App/a.txt", {}, QByteArray("../../x.txt")}} << false;
        QTest::newRow("Unicode path names another file")
            << QList<RawZipEntry>{{"App/a.txt", {}, QByteArray("App/b.txt")}} << false;
        QTest::newRow("Unicode path agrees")
            << QList<RawZipEntry>{{"App/\xc3\xa9.txt", {}, QByteArray("App/\xc3\xa9.txt"), "x", true}}
            << true;
        QTest::newRow("non-ASCII name without the UTF-8 flag")
            << QList<RawZipEntry>{{"App/\x82.txt"}} << false;
    }
    void archiveNamesAgree() {
        QFETCH(QList<RawZipEntry>, entries);
        QFETCH(bool, safe);
        const QString zip = folder->path() + QStringLiteral("/events-5.zip");
        writeFile(zip, rawZip(entries));
        QCOMPARE(mivoArchiveIsSafe(zip, folder->workPath()), safe);
    }

    void installStartsTheScript_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("on close") << false;
        QTest::newRow("with restart") << true;
    }
    void installStartsTheScript() {
        QFETCH(bool, restart);
        const QString zip = folder->path() + QStringLiteral("/events-1001.zip");
        QVERIFY(writeZip(zip, {{QStringLiteral("App/a.exe"), QByteArray("x")}}));
        writeFile(folder->scriptPath(), QByteArray("an older script that is much longer than the new one"));
        RecordingAppProcess process(QStringLiteral("/opt/keldra/keldra-events"), 4242);
        QVERIFY(MivoInstaller(*folder, lb->prefs.get(), process).apply(zip, 1001, restart));

        QCOMPARE(process.started().size(), 1);
        QCOMPARE(process.started()[0].program, QStringLiteral("powershell.exe"));
        QCOMPARE(process.started()[0].arguments,
                 (QStringList{"-NoProfile", "-ExecutionPolicy", "Bypass", "-WindowStyle", "Hidden", "-File",
                              QDir::toNativeSeparators(folder->scriptPath())}));
        QCOMPARE(process.exitCode(), restart ? std::optional<int>(0) : std::nullopt);
        QCOMPARE(lb->reopenPrefs()->integer(kUpdateTriedKey), 1001);
        const MivoScriptInput in{QDir::toNativeSeparators(zip),
                                 QDir::toNativeSeparators(folder->workPath()),
                                 QStringLiteral("/opt/keldra"),
                                 QStringLiteral("/opt/keldra/keldra-events"),
                                 4242,
                                 restart};
        QCOMPARE(fileBytes(folder->scriptPath()), QByteArray("\xEF\xBB\xBF") + mivoApplyScript(in).toUtf8());
    }

    void unsafeArchiveStartsNothing() {
        const QString zip = folder->path() + QStringLiteral("/events-1001.zip");
        QVERIFY(writeZip(zip, {{QStringLiteral("App/a.exe"), "x"}, {QStringLiteral("../evil.exe"), "y"}}));
        RecordingAppProcess process(QStringLiteral("/opt/keldra/keldra-events"), 4242);
        QVERIFY(!MivoInstaller(*folder, lb->prefs.get(), process).apply(zip, 1001, true));
        QVERIFY(process.started().isEmpty());
        QVERIFY(!process.exitCode());
        QVERIFY(!lb->prefs->integer(kUpdateTriedKey));
        QVERIFY(!QFile::exists(zip)); // the next check downloads it again
        QVERIFY(!QFile::exists(folder->scriptPath()));
    }

    void downloadsWithProgress() {
        const QByteArray bytes = servedArchive();
        const MivoUpdate offer{ownWith({}), 1001, bytes.size(),
                               lb->service.origin() + QStringLiteral("/static/updates/events-1001.zip")};
        QList<double> fractions;
        const auto archive =
            await(MivoDownload::fetch(offer, *folder, [&fractions](double f) { fractions.append(f); }));
        QVERIFY(archive);
        QCOMPARE(*archive, folder->path() + QStringLiteral("/events-1001.zip"));
        QCOMPARE(fileBytes(*archive), bytes);
        QVERIFY(!QFile::exists(*archive + QStringLiteral(".part")));
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.last(), 1.0);
        const auto sent = lb->service.requestsTo(QStringLiteral("/static/updates/events-1001.zip"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent[0].hasHeader("X-Mivo-App") && !sent[0].hasHeader("Cookie"));
    }

    void completeArchiveIsReused_data() {
        QTest::addColumn<bool>("sized");
        QTest::newRow("length equals the size") << true;
        QTest::newRow("size unknown") << false;
    }
    void completeArchiveIsReused() {
        QFETCH(bool, sized);
        const QByteArray earlier = rawZip({{"App/earlier.txt"}});
        writeFile(folder->path() + QStringLiteral("/events-1001.zip"), earlier);
        const MivoUpdate offer{ownWith({}), 1001, sized ? earlier.size() : 0,
                               lb->service.origin() + QStringLiteral("/static/updates/events-1001.zip")};
        const auto archive = await(MivoDownload::fetch(offer, *folder));
        QVERIFY(archive);
        QCOMPARE(fileBytes(*archive), earlier);
        QVERIFY(lb->service.requests().isEmpty());
    }

    // An archive is checked as soon as it is whole: one that fails the check is deleted and
    // never answered, also when an earlier run left it complete.
    void hostileArchiveIsNeverAnswered_data() {
        QTest::addColumn<bool>("leftByEarlierRun");
        QTest::newRow("downloaded") << false;
        QTest::newRow("left by an earlier run") << true;
    }
    void hostileArchiveIsNeverAnswered() {
        QFETCH(bool, leftByEarlierRun);
        const QByteArray hostile = rawZip({{"App/a.txt"}, {"../../evil.txt"}, {"/tmp/evil.txt"}});
        const QString path = folder->path() + QStringLiteral("/events-1001.zip");
        lb->service.answer(QStringLiteral("/dl/events-1001.zip"), Reply{200, hostile, "application/zip", {}});
        if (leftByEarlierRun)
            writeFile(path, hostile);
        const MivoUpdate offer{ownWith({}), 1001, hostile.size(),
                               lb->service.origin() + QStringLiteral("/dl/events-1001.zip")};
        QVERIFY(!await(MivoDownload::fetch(offer, *folder)));
        QVERIFY(!QFile::exists(path));
    }

    // With no size in the offer a download stops at the maximum.
    void unsizedDownloadStopsAtTheMaximum_data() {
        QTest::addColumn<qint64>("served");
        QTest::addColumn<bool>("whole");
        QTest::newRow("within the maximum") << 4096ll << true;
        QTest::newRow("past the maximum") << 4097ll << false;
    }
    void unsizedDownloadStopsAtTheMaximum() {
        QFETCH(qint64, served);
        QFETCH(bool, whole);
        // An archive of one stored entry: its headers and end record take 116 bytes.
        const QByteArray body = rawZip({{"App/a.bin", {}, {}, QByteArray(served - 116, 'a')}});
        QCOMPARE(body.size(), served);
        lb->service.answer(QStringLiteral("/dl/events-1001.zip"), Reply{200, body, "application/zip", {}});
        const MivoUpdate offer{ownWith({}), 1001, 0,
                               lb->service.origin() + QStringLiteral("/dl/events-1001.zip")};
        QCOMPARE(bool(await(MivoDownload::fetch(offer, *folder, {}, 4096))), whole);
        QCOMPARE(QFile::exists(folder->path() + QStringLiteral("/events-1001.zip")), whole);
    }

    // Downloads go to this user's own folder, which no other local user can read or write.
    void updateFolderIsTheUsers() {
        const QString path = mivoUpdateFolder().path();
        QVERIFY(path.startsWith(appCacheDir() + QLatin1Char('/')));
        QVERIFY(!path.startsWith(QDir::tempPath() + QLatin1Char('/')));
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

#ifndef Q_OS_WIN
    // Nothing installs an update here: the launcher says so, and no program is started.
    void systemLauncherRefusesWithoutInstaller() {
        SystemAppProcess process;
        QVERIFY(!process.canStartInstaller());
        QVERIFY(!process.startDetached(QStringLiteral("powershell.exe"), {QStringLiteral("-File")}));
    }
#endif

    void shortBodyFailsAndLeavesThePart() {
        lb->service.answer(QStringLiteral("/dl/events-1001.zip"),
                           Reply{200, QByteArray(999, 'z'), "application/zip", {}});
        writeFile(folder->path() + QStringLiteral("/events-1001.zip"), "an incomplete earlier copy");
        const MivoUpdate offer{ownWith({}), 1001, 1000,
                               lb->service.origin() + QStringLiteral("/dl/events-1001.zip")};
        QVERIFY(!await(MivoDownload::fetch(offer, *folder)));
        QCOMPARE(fileBytes(folder->path() + QStringLiteral("/events-1001.zip.part")).size(), 999);
        QCOMPARE(fileBytes(folder->path() + QStringLiteral("/events-1001.zip")),
                 QByteArray("an incomplete earlier copy"));
    }

    void refusedDownloadFails() {
        lb->service.answer(QStringLiteral("/dl/events-1001.zip"),
                           Reply::error(404, QStringLiteral("Not Found")));
        const MivoUpdate offer{ownWith({}), 1001, 0,
                               lb->service.origin() + QStringLiteral("/dl/events-1001.zip")};
        QVERIFY(!await(MivoDownload::fetch(offer, *folder)));
        QVERIFY(!QFile::exists(folder->path() + QStringLiteral("/events-1001.zip")));
    }

    void badArchiveNamesFetchNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("no name") << "/dl/";
        QTest::newRow("dot-dot") << "/dl/..";
        QTest::newRow("encoded slash") << "/dl/x%2Fevents-1.zip";
        QTest::newRow("encoded backslash") << "/dl/x%5Cevents-1.zip";
        QTest::newRow("colon") << "/dl/c:events-1.zip";
    }
    void badArchiveNamesFetchNothing() {
        QFETCH(QString, path);
        const MivoUpdate offer{ownWith({}), 1001, 0, lb->service.origin() + path};
        QVERIFY(!await(MivoDownload::fetch(offer, *folder)));
        QVERIFY(lb->service.requests().isEmpty());
    }

    void olderDownloadsArePruned() {
        const QDir dir(folder->path());
        for (const char *name : {"events-1.zip", "events-1.zip.part", "events-1.zip.log", "events-old.ps1",
                                 "events_apply.ps1", "panchang-1.zip"})
            writeFile(dir.filePath(QLatin1String(name)), "x");
        const MivoUpdate offer{ownWith({}), 1001, 0,
                               lb->service.origin() + QStringLiteral("/static/updates/events-1001.zip")};
        QVERIFY(await(MivoDownload::fetch(offer, *folder)));
        QCOMPARE(dir.entryList(QDir::Files, QDir::Name),
                 (QStringList{"events-1001.zip", "events-old.ps1", "events_apply.ps1", "panchang-1.zip"}));
    }

    void oneDownloadPerArchive() {
        const MivoUpdate offer{ownWith({}), 1001, 0,
                               lb->service.origin() + QStringLiteral("/static/updates/events-1001.zip")};
        auto first = MivoDownload::fetch(offer, *folder);
        const auto second = await(MivoDownload::fetch(offer, *folder));
        const auto firstResult = await(std::move(first));
        QVERIFY(second && firstResult);
        QCOMPARE(*second, *firstResult);
        QCOMPARE(lb->service.requestsTo(QStringLiteral("/static/updates/events-1001.zip")).size(), 1);
    }

    void pendingAtStart_data() {
        QTest::addColumn<QString>("record"); // %1: an archive in the folder, %2: one outside it
        QTest::addColumn<qint64>("tried");   // -1: none
        QTest::addColumn<bool>("install");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no record") << QString() << -1ll << false << false;
        QTest::newRow("older build") << R"({"build": 999, "path": "%1"})" << -1ll << false << false;
        QTest::newRow("running build") << R"({"build": 1000, "path": "%1"})" << -1ll << false << false;
        QTest::newRow("newer, never tried") << R"({"build": 1001, "path": "%1"})" << -1ll << true << true;
        QTest::newRow("newer, an older one tried")
            << R"({"build": 1001, "path": "%1"})" << 1000ll << true << true;
        QTest::newRow("newer, tried before") << R"({"build": 1001, "path": "%1"})" << 1001ll << false << true;
        QTest::newRow("archive gone") << R"({"build": 1001, "path": "%1.gone"})" << -1ll << false << false;
        QTest::newRow("archive outside the folder")
            << R"({"build": 1001, "path": "%2"})" << -1ll << false << false;
        QTest::newRow("climbing out of the folder")
            << R"({"build": 1001, "path": "%1/../../%3"})" << -1ll << false << false;
        QTest::newRow("unreadable") << R"({"build": 1001, "path": )" << -1ll << false << true;
        QTest::newRow("build a text") << R"({"build": "1001", "path": "%1"})" << -1ll << false << true;
    }
    void pendingAtStart() {
        QFETCH(QString, record);
        QFETCH(qint64, tried);
        QFETCH(bool, install);
        QFETCH(bool, kept);
        const QString inside = folder->path() + QStringLiteral("/events-1001.zip");
        const QString outside = temp.filePath(QStringLiteral("events-1001.zip"));
        writeFile(inside, "zip");
        writeFile(outside, "zip");
        const QString text = QString(record)
                                 .replace(QStringLiteral("%1"), inside)
                                 .replace(QStringLiteral("%2"), outside)
                                 .replace(QStringLiteral("%3"), QFileInfo(outside).fileName());
        if (!record.isEmpty())
            lb->prefs->setString(kUpdateReadyKey, text);
        if (tried >= 0)
            lb->prefs->setInteger(kUpdateTriedKey, tried);
        const auto pending = mivoPendingUpdate(lb->prefs.get(), 1000, *folder);
        QCOMPARE(bool(pending), install);
        if (pending) {
            QCOMPARE(pending->build, 1001);
            QCOMPARE(pending->path, inside);
        }
        QCOMPARE(lb->reopenPrefs()->string(kUpdateReadyKey).has_value(), kept && !record.isEmpty());
    }

private:
    QTemporaryDir temp;
    std::unique_ptr<Loopback> lb;
    std::optional<MivoUpdateFolder> folder;
};

QTEST_GUILESS_MAIN(TestMivoUpdate)
#include "tst_mivo_update.moc"
