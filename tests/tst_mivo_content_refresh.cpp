/*
 * Tests how newer content files are fetched and put in place. A refresh reads manifest.json from
 * the loopback service, picks the entries newer than both this build and the recorded version,
 * downloads them, checks length, encoding and JSON, then installs them below the content folder
 * and records their versions in the prefs. The choice of entries and the mapping of names to paths
 * are also tested directly, without a request. Full runs describe the service's answers, mostly
 * through serve(), then await run() and compare its result, the files on disk and the requests
 * received.
 */
#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/link/content/mivo_content_refresh.h"
#include "core/util/data.h"
#include "support/loopback.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

using standin::Reply;

namespace {

const QString kBase = QStringLiteral("/static/app-content/events/");

// Here "path" is where the file is fetched, relative to kBase; the name it is stored under is the
// entry's key in the manifest, and the two may differ. "bytes" is the length that the download
// must match.
json::object entry(const char *path, qint64 v, qint64 bytes) {
    return json::object{{"path", path}, {"v", v}, {"bytes", bytes}};
}

// The marker keeps a file that cannot be opened apart from an empty one when contents are
// compared.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestMivoContentRefresh : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new loopback brings its own folder and prefs, so each test starts with nothing installed
    // and no version recorded.
    void init() {
        lb = std::make_unique<Loopback>();
        support = lb->dir.filePath(QStringLiteral("support"));
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), mivoContentDir(support)});
    }
    void cleanup() {
        // Cleared before the loopback goes, because the config holds a raw pointer to its prefs.
        setMivoLinkConfig({});
        lb.reset();
    }

    // Versions are built around appBuild so the rows hold for whatever build is compiled in. If it
    // were 100, v 100 is not fetched and v 101 is, unless 101 is already recorded or the entry
    // asks for min_build 101.
    void choice_data() {
        QTest::addColumn<QString>("manifest");
        // Row values must have exactly the column's type, hence 0LL and not a plain 0.
        QTest::addColumn<qint64>("recorded");
        QTest::addColumn<QStringList>("expected");
        const QString b = QString::number(appBuild);
        const QString b1 = QString::number(appBuild + 1);
        QTest::newRow("as new as the build")
            << R"({"files": {"a": {"v": )" + b + "}}}" << 0LL << QStringList();
        QTest::newRow("one newer") << R"({"files": {"a": {"v": )" + b1 + "}}}" << 0LL << QStringList{"a"};
        QTest::newRow("needs a later build")
            << R"({"files": {"a": {"v": )" + b1 + R"(, "min_build": )" + b1 + "}}}" << 0LL << QStringList();
        QTest::newRow("already recorded")
            << R"({"files": {"a": {"v": )" + b1 + "}}}" << appBuild + 1 << QStringList();
        // "b" stands before "a" in the manifest and must come out first, so the result is not
        // sorted; the number under "x" is passed over without spoiling the rest.
        QTest::newRow("order kept, non-objects skipped")
            << R"({"files": {"b": {"v": )" + b1 + R"(}, "x": 3, "a": {"v": )" + b1 + "}}}" << 0LL
            << QStringList{"b", "a"};
        // A list in place of the object counts as nothing to fetch and does not throw.
        QTest::newRow("no files") << R"({"files": []})" << 0LL << QStringList();
    }
    void choice() {
        QFETCH(QString, manifest);
        QFETCH(qint64, recorded);
        QFETCH(QStringList, expected);
        const auto doc = jsontext::parseObject(manifest.toUtf8());
        QVERIFY(doc);
        QCOMPARE(mivoContentToFetch(*doc, {{QStringLiteral("a"), recorded}}), expected);
    }

    void versionAsTextMakesTheManifestUnusable() {
        const auto doc = jsontext::parseObject(R"({"files": {"a": {"v": "999999999"}}})");
        // In contrast to a non-object entry, which is skipped, a version given as text throws even
        // though its digits would read as a very high number.
        QVERIFY_THROWS_EXCEPTION(DocError, mivoContentToFetch(*doc, {}));
        // The same rule through a full run: "ok.json" is a valid, newer entry, but the text
        // version of its neighbour "b" discards the whole manifest, so the result is 0 and
        // "ok.json" is not even requested.
        lb->service.answer(kBase + "manifest.json",
                           {200, R"({"files": {"ok.json": {"path": "ok.json", "v": )" +
                                     QByteArray::number(appBuild + 5) +
                                     R"(, "bytes": 2}, "b": {"v": "9"}}})"});
        MivoContentRefresh refresh;
        QCOMPARE(await(refresh.run()), 0);
        QVERIFY(lb->service.requestsTo(kBase + "ok.json").isEmpty());
    }

    void hostileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target"); // relative to the content folder; empty: refused
        // From here down to the empty name, each row could lead out of the content folder or has
        // no single clear spelling, so it is refused outright and not tidied up.
        QTest::newRow("parent segment") << "../x.json"
                                        << "";
        QTest::newRow("inner parent") << "a/../../x.json"
                                      << "";
        QTest::newRow("leading backslash") << "\\x.json"
                                           << "";
        QTest::newRow("leading slash") << "/etc/x.json"
                                       << "";
        QTest::newRow("drive") << "C:x.json"
                               << "";
        QTest::newRow("empty segment") << "a//x.json"
                                       << "";
        QTest::newRow("dot segment") << "./x.json"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        // A backslash counts as a separator on whichever platform the test runs, so the file lands
        // in a real subfolder and not under a name containing a backslash.
        QTest::newRow("subfolder with backslash") << "sub\\x.json"
                                                  << "sub/x.json";
        QTest::newRow("plain") << "i18n.json"
                               << "i18n.json";
    }
    void hostileNames() {
        QFETCH(QString, name);
        QFETCH(QString, target);
        const QString dir = mivoContentDir(support);
        const auto out = mivoContentTarget(dir, name);
        // A refused name comes back as no value, which value_or() turns into the empty text that
        // stands for refusal in the rows.
        QCOMPARE(out.value_or(QString()), target.isEmpty() ? QString() : dir + QLatin1Char('/') + target);
    }

    // Follows two files through a full run: one replaces an existing copy, the other goes into a
    // subfolder that does not exist yet.
    void installsIntoSubfoldersAndRecords() {
        const QByteArray body = R"({"hi": {"Yes": "हाँ"}})";
        // The size is counted in bytes of the UTF-8 text, which is more than its number of
        // characters because of the Hindi word.
        serve({{"i18n.json", entry("i18n.json", appBuild + 1, body.size())},
               {"sub\\extra.json", entry("files/extra.json", appBuild + 2, 2)}},
              {{"i18n.json", body}, {"files/extra.json", "[]"}});
        const QString dir = mivoContentDir(support);
        QDir().mkpath(dir);
        QFile old(dir + "/i18n.json");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("{\"old\": 1}");
        old.close();
        // The spy must exist before the run, or the signal would be missed.
        QSignalSpy raised(&mivoContentVersion(), &MivoCounter::changed);
        MivoContentRefresh refresh;
        QCOMPARE(await(refresh.run()), 2);
        // Raised once for the whole run, not once for each of the two files.
        QCOMPARE(raised.size(), 1);
        QCOMPARE(readAll(dir + "/i18n.json"), body); // replaced
        QCOMPARE(readAll(dir + "/sub/extra.json"), QByteArray("[]"));
        // The partial file beside the target must be gone once the new copy is in place.
        QVERIFY(!QFile::exists(dir + "/i18n.json.part"));
        const auto versions = mivoContentVersions(lb->prefs.get());
        QCOMPARE(versions.value("i18n.json"), appBuild + 1);
        // Versions are recorded under the manifest's key exactly as written, backslash included,
        // not under the path on disk.
        QCOMPARE(versions.value("sub\\extra.json"), appBuild + 2);
        // The manifest read: a fresh stamp, none of the service client's headers.
        const auto manifest = lb->service.requestsTo(kBase + "manifest.json");
        QCOMPARE(manifest.size(), 1);
        // "t" counts whole minutes since the epoch. A difference of 1 is allowed because the
        // minute may turn between sending the request and this line.
        QVERIFY(qAbs(manifest[0].queryValue("t").toLongLong() - QDateTime::currentSecsSinceEpoch() / 60) <=
                1);
        QVERIFY(!manifest[0].hasHeader("Cookie") && !manifest[0].hasHeader("X-Mivo-App"));
        // At the next start the catalogue reader takes the downloaded copy.
        QCOMPARE(mivoContent(lb->prefs.get(), support), QString::fromUtf8(body));
        // Once per object: no second read.
        QCOMPARE(await(refresh.run()), 2);
        QCOMPARE(lb->service.requestsTo(kBase + "manifest.json").size(), 1);
    }

    // Each row breaks one rule. The first three are valid JSON of the wrong length, for example 9
    // bytes where 8 are declared and 7 where 8 are declared; the last two have the right length, 4
    // and 6 bytes, but fail as UTF-8 or as JSON.
    void badFilesAreNotPutInPlace_data() {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<qint64>("declared");
        QTest::newRow("one byte longer") << QByteArray(R"({"a": 1} )") << 8LL;
        QTest::newRow("much longer") << QByteArray(200000, ' ') + "[]" << 2LL;
        QTest::newRow("one byte shorter") << QByteArray(R"({"a":1})") << 8LL;
        QTest::newRow("not UTF-8") << QByteArray("\"\xff\xfe\"") << 4LL;
        QTest::newRow("not JSON") << QByteArray("{nope}") << 6LL;
    }
    void badFilesAreNotPutInPlace() {
        QFETCH(QByteArray, served);
        QFETCH(qint64, declared);
        serve({{"i18n.json", entry("i18n.json", appBuild + 1, declared)}}, {{"i18n.json", served}});
        MivoContentRefresh refresh;
        QCOMPARE(await(refresh.run()), 0);
        const QString dir = mivoContentDir(support);
        QVERIFY(!QFile::exists(dir + "/i18n.json"));
        // A recorded version would keep the entry from being chosen again, so a rejected file must
        // leave none and stay open for a later run.
        QVERIFY(!mivoContentVersions(lb->prefs.get()).contains("i18n.json"));
    }

    void failedManifestsFetchNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << QByteArray(R"({"files": {}})");
        QTest::newRow("500") << 500 << QByteArray(R"({"files": {}})");
        QTest::newRow("a list") << 200 << QByteArray("[]");
        QTest::newRow("not UTF-8") << 200 << QByteArray("{\"files\": \"\xff\"}");
        // The padding alone is 1,048,576 bytes, so the body is over a mebibyte with the
        // surrounding text added, while remaining valid JSON.
        QTest::newRow("longer than a mebibyte")
            << 200 << QByteArray(R"({"files": {}, "pad": ")") + QByteArray(1024 * 1024, 'x') + "\"}";
        QTest::newRow("without files") << 200 << QByteArray(R"({"file": {"i18n.json": {"v": 1}}})");
        QTest::newRow("files a list") << 200 << QByteArray(R"({"files": [{"v": 1}]})");
    }
    void failedManifestsFetchNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        lb->service.answer(kBase + "manifest.json", {status, body});
        MivoContentRefresh refresh;
        QCOMPARE(await(refresh.run()), 0);
        // The one request is the manifest itself; nothing may follow it.
        QCOMPARE(lb->service.requests().size(), 1);
    }

    // A file's path is sent segment by segment, each percent-encoded: "?" and "#" stay in the
    // path, "%" stays itself.
    void filePathsAreEncodedPerSegment() {
        // "%41" is the telling part: sent unchanged, the service would decode it to "A" and look
        // for another file. Encoded as "%2541" it decodes back to "%41".
        const QString path = QStringLiteral("sub dir/a#b?c%41.json");
        serve({{"x.json", entry("sub dir/a#b?c%41.json", appBuild + 1, 2)}}, {});
        lb->service.answer(kBase + path, {200, "[]"});
        MivoContentRefresh refresh;
        QCOMPARE(await(refresh.run()), 1);
        const auto &sent = lb->service.requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].rawPath, kBase + QStringLiteral("sub%20dir/a%23b%3Fc%2541.json"));
        // An unencoded "?" would have ended the path and turned "c%41.json" into a query.
        QVERIFY(sent[1].query.isEmpty());
    }

    // The name "sub/x.json" is harmless as text, so checking the name is not enough: "sub" is a
    // link, and the folder it resolves to lies outside the content folder.
    void linkedFolderOutsideIsRefused() {
        const QString dir = mivoContentDir(support);
        const QString outside = lb->dir.filePath("outside");
        QDir().mkpath(dir);
        QDir().mkpath(outside);
        QVERIFY(QFile::link(outside, dir + "/sub"));
        serve({{"sub/x.json", entry("x.json", appBuild + 1, 2)}}, {{"x.json", "[]"}});
        MivoContentRefresh refresh;
        QCOMPARE(await(refresh.run()), 0);
        QVERIFY(!QFile::exists(outside + "/x.json"));
        // The partial file is checked too, since a refusal that came after the download had been
        // written would leave it behind in the outside folder.
        QVERIFY(!QFile::exists(outside + "/x.json.part"));
    }

    // The stand-in offers a catalogue newer than any build: it is put in place and read at the
    // next start.
    void standInCatalogueIsUsedAtTheNextStart() {
        MivoContentRefresh refresh;
        // No answer is set in this test, so the manifest and catalogue are the ones the loopback
        // service offers by itself.
        QCOMPARE(await(refresh.run()), 1);
        QVERIFY(mivoContentVersions(lb->prefs.get()).value("i18n.json") > appBuild);
        const QByteArray installed = readAll(mivoContentDir(support) + "/i18n.json");
        QVERIFY(installed.contains("KELDRA इवेंट्स"));
        QCOMPARE(mivoContent(lb->prefs.get(), support), QString::fromUtf8(installed));
        // The recorded version stays while the file is gone, and the reader must then fall back to
        // the built-in text instead of failing.
        QFile::remove(mivoContentDir(support) + "/i18n.json");
        QCOMPARE(mivoContent(lb->prefs.get(), support), mivoContent(nullptr, QString())); // the asset again
    }

private:
    // The manifest with the given entries and the files by path.
    void serve(const std::vector<std::pair<const char *, json::object>> &entries,
               const std::vector<std::pair<const char *, QByteArray>> &files) {
        json::object list;
        // Entries are keyed by name, so a name given twice keeps just the last one.
        for (const auto &[name, e] : entries)
            list[name] = e;
        lb->service.answer(kBase + "manifest.json", Reply::json(json::object{{"files", list}}));
        // Bodies are registered under the path an entry points to, not under its manifest key, so
        // a test has to use the same path in both arguments.
        for (const auto &[path, bytes] : files)
            lb->service.answer(kBase + QString::fromUtf8(path), {200, bytes});
    }

    std::unique_ptr<Loopback> lb;
    // Lies inside the loopback's own folder and is set again in init(), so it is valid only while
    // that loopback exists.
    QString support;
};

// No widgets are used, so a core application without a display is enough to run these tests.
QTEST_GUILESS_MAIN(TestMivoContentRefresh)
#include "tst_mivo_content_refresh.moc"
