#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content_refresh.h"
#include "core/link/profile/mivo_link.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "support/await.h"
#include "support/fixed_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList keysOf(const MivoProfile &profile) {
    QStringList out;
    for (const auto &[k, v] : profile)
        out << k;
    return out;
}

QString valueOf(const MivoProfile &profile, const QString &key) {
    for (const auto &[k, v] : profile)
        if (k == key)
            return v;
    return QStringLiteral("<none>");
}

} // namespace

class TestMivoProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        env = std::make_unique<FixedEnvironment>(QHash<QString, QString>{{"APPDATA", dir.path()}});
        setEnvironment(env.get());
        setMivoApps(builtInMivoApps());
        QFile::remove(file());
    }
    void cleanup() { setEnvironment(nullptr); }

    void writesTrimmedDetailsInOrder() {
        const int others = shareMivoProfile({{"mobile", "  "},
                                             {"facing", "East"},
                                             {"name", "  Asha Rao "},
                                             {"pincode", "560001"},
                                             {"plot_l", "40"}});
        QCOMPARE(others, 20);
        QCOMPARE(file(), QDir(dir.path()).filePath("KELDRA/profile.json"));
        const MivoProfile profile = loadMivoProfile();
        QCOMPARE(keysOf(profile), (QStringList{"name", "plot_l", "facing", "_at", "_by"}));
        QCOMPARE(valueOf(profile, "name"), QStringLiteral("Asha Rao"));
        QCOMPARE(valueOf(profile, "_by"), QStringLiteral("events"));
        QVERIFY(qAbs(valueOf(profile, "_at").toLongLong() - QDateTime::currentMSecsSinceEpoch()) < 60000);
    }

    void keepsTheKeysOfOtherApplications() {
        write(R"({"name": "Old", "rashi": "Mesha", "mobile": "98", "_by": "kundli", "chart": {"lagna": 1}})");
        QCOMPARE(shareMivoProfile({{"name", "New"}}), 20);
        const MivoProfile profile = loadMivoProfile();
        QCOMPARE(keysOf(profile), (QStringList{"name", "_at", "_by", "rashi", "chart"}));
        QCOMPARE(valueOf(profile, "name"), QStringLiteral("New"));
        QCOMPARE(valueOf(profile, "_by"), QStringLiteral("events"));
        QCOMPARE(valueOf(profile, "chart"), QStringLiteral(R"({"lagna":1})"));
    }

    // The file is replaced whole by a rename: a reader of the old file reads it whole.
    void replacesTheFileAtomically() {
        const QByteArray before = R"({"name": "A reader holds this whole text"})";
        write(before);
        QFile reader(file());
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QCOMPARE(shareMivoProfile({{"name", "B"}}), 20);
        QCOMPARE(reader.readAll(), before);
        QCOMPARE(valueOf(loadMivoProfile(), "name"), QStringLiteral("B"));
        QCOMPARE(QDir(dir.filePath("KELDRA")).entryList(QDir::Files), QStringList{"profile.json"});
    }

    void nothingIsClaimedWithoutAppData() {
        const QString path = file();
        FixedEnvironment none;
        setEnvironment(&none);
        QVERIFY(!mivoProfilePath());
        QCOMPARE(shareMivoProfile({{"name", "Asha"}}), 0);
        QVERIFY(!QFile::exists(path));
        QVERIFY(loadMivoProfile().isEmpty());
    }

    void failedWriteAnswersZero() {
        QDir().mkpath(file()); // a folder where the file should be
        QCOMPARE(shareMivoProfile({{"name", "Asha"}}), 0);
        QDir(file()).removeRecursively();
    }

    void reading_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("plotLength"); // "<none>": no details
        QTest::newRow("number as text") << QByteArray(R"({"plot_l": 40})") << "40";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "<none>";
        QTest::newRow("empty") << QByteArray() << "<none>";
        QTest::newRow("invalid UTF-8") << QByteArray("{\"plot_l\": \"\xc3\x28\"}") << "<none>";
    }
    void reading() {
        QFETCH(QByteArray, content);
        QFETCH(QString, plotLength);
        write(content);
        const MivoProfile profile = loadMivoProfile();
        QCOMPARE(valueOf(profile, "plot_l"), plotLength);
        QCOMPARE(profile.isEmpty(), plotLength == QLatin1String("<none>"));
    }

    void helpers() {
        // A closed port: the registry read that installedMivoApps starts fails at once.
        setMivoLinkConfig({"http://127.0.0.1:9", nullptr, {}});
        MivoApp app = builtInMivoApps().at(3);
        app.web = "word";
        QCOMPARE(mivoAppPageUrl(app).toString(),
                 QStringLiteral("http://127.0.0.1:9/static/word/?do=home&from=events"));
        QVERIFY(mivoDeviceAbis().isEmpty());
        const QSet<QString> installed = await(installedMivoApps());
        QCOMPARE(installed.size(), 21);
        QVERIFY(installed.contains("events") && installed.contains(app.id));
        // The reads started in the background end before the test does.
        QVERIFY(!await(refreshMivoRegistry(false)));
        QCOMPARE(await(refreshMivoContent()), 0);
        setMivoLinkConfig({});
    }

private:
    QString file() const { return *mivoProfilePath(); }
    void write(const QByteArray &content) {
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir dir;
    std::unique_ptr<FixedEnvironment> env;
};

QTEST_GUILESS_MAIN(TestMivoProfile)
#include "tst_mivo_profile.moc"
