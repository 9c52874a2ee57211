/*
 * Checks which catalogue of translations is used and how texts are looked up in it. Before each
 * test, and each row of its data, a fresh store of preferences is opened in a temporary folder and
 * downloaded content is cleared away. A test then arranges a stored record, a downloaded file or a
 * catalogue of its own, hands the catalogue to initI18n() and reads the outcome through t() and
 * appLang(). The current language and catalogue are shared by the whole process, so cleanup()
 * resets them after each test.
 */
#include "core/i18n/i18n.h"
#include "core/link/content/mivo_content.h"
#include "core/store/prefs.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each language here is a case for lookup(): "hi" has a text and a number, "mr" is there but
// empty, and "ta" is absent.
const QString kCatalogue = QStringLiteral(R"({"hi": {"Sign in": "साइन इन करें", "Five": 5}, "mr": {}})");

// Gives a null string when the resource cannot be opened.
QString assetCatalogue() {
    QFile f(QStringLiteral(":/assets/i18n.json"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestI18n : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first, before the folder holding its file is
    // removed.
    std::unique_ptr<Prefs> m_prefs;

    QString supportDir() const { return m_dir.filePath(QStringLiteral("support")); }

    // A QVERIFY that fails here marks the test failed but returns only from this helper. The file
    // is closed on return, so its text is written out before the test reads it.
    void writeDownloaded(const QString &text) {
        const QString folder = mivoContentDir(supportDir());
        QVERIFY(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(QStringLiteral("i18n.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // A language code and the language it leads to.
    static void codes() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lang");
        QTest::newRow("offered") << "kok"
                                 << "kok";
        QTest::newRow("not offered") << "fr"
                                     << "en";
        QTest::newRow("empty") << ""
                               << "en";
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        QDir(supportDir()).removeRecursively();
        // The old store is let go before its file is removed, so the new one starts on a file of
        // its own.
        m_prefs.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("prefs.sqlite")));
        m_prefs = Prefs::open(m_dir.filePath(QStringLiteral("prefs.sqlite")));
        QVERIFY(m_prefs);
    }

    // setLang() writes to the preferences given to initI18n(), so they are detached here before
    // the next init() destroys them.
    void cleanup() { initI18n(QString(), nullptr); }

    void assetCatalogueTranslatesEveryOfferedLanguage() {
        initI18n(mivoContent(m_prefs.get(), supportDir()), m_prefs.get());
        for (const Language &lang : languages()) {
            setLang(QString::fromUtf8(lang.code));
            const QString title = t(QStringLiteral("Sign in"));
            // Both sides are bools: English must show the key itself, and every other offered
            // language must show something else.
            QCOMPARE(title == QLatin1String("Sign in"), lang.code == std::string_view("en"));
        }
    }

    // The downloaded file wins only if it is there and its recorded number is above appBuild. With
    // a build of 100, a record of 101 or 101.9 chooses it, while 100 or 99 leaves the asset.
    void catalogueChoice_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("filePresent");
        QTest::addColumn<bool>("downloaded");
        const QByteArray newer = QByteArray::number(appBuild + 1);
        const QByteArray same = QByteArray::number(appBuild);
        const QByteArray older = QByteArray::number(appBuild - 1);
        QTest::newRow("newer") << QString::fromLatin1(R"({"i18n.json": )" + newer + "}") << true << true;
        QTest::newRow("newer, as a fraction")
            << QString::fromLatin1(R"({"i18n.json": )" + newer + ".9}") << true << true;
        QTest::newRow("newer, file gone")
            << QString::fromLatin1(R"({"i18n.json": )" + newer + "}") << false << false;
        QTest::newRow("same as build")
            << QString::fromLatin1(R"({"i18n.json": )" + same + "}") << true << false;
        QTest::newRow("older") << QString::fromLatin1(R"({"i18n.json": )" + older + "}") << true << false;
        QTest::newRow("not recorded") << QStringLiteral(R"({"other.json": 999999999})") << true << false;
        QTest::newRow("no record") << QString() << true << false;
        // The entry for i18n.json is good and newer, but a text where a number belongs, under
        // another name, discards the whole record.
        QTest::newRow("unreadable entry")
            << QString::fromLatin1(R"({"i18n.json": )" + newer + R"(, "x": "12"})") << true << false;
        QTest::newRow("record not an object") << QStringLiteral("[1]") << true << false;
    }

    void catalogueChoice() {
        QFETCH(QString, record);
        QFETCH(bool, filePresent);
        QFETCH(bool, downloaded);
        // Only the "no record" row has a null string; for it nothing is stored at all.
        if (!record.isNull())
            QVERIFY(m_prefs->setString(kContentVersionsKey, record));
        if (filePresent)
            writeDownloaded(kCatalogue);
        const QString text = mivoContent(m_prefs.get(), supportDir());
        QCOMPARE(text, downloaded ? kCatalogue : assetCatalogue());
        // Without this, a missing asset would let the rows that expect it pass by comparing two
        // empty texts.
        QVERIFY(!assetCatalogue().isEmpty());
    }

    void catalogueWithoutPrefsOrFolderIsTheAsset() {
        QCOMPARE(mivoContent(nullptr, QString()), assetCatalogue());
    }

    // A text with no translation is shown as it was asked for, whether the entry, the language's
    // entries or the language itself is missing.
    void lookup_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("english") << "en"
                                 << "Sign in"
                                 << "Sign in";
        QTest::newRow("translated") << "hi"
                                    << "Sign in"
                                    << "साइन इन करें";
        QTest::newRow("empty text") << "hi"
                                    << ""
                                    << "";
        QTest::newRow("missing text") << "hi"
                                      << "Verify"
                                      << "Verify";
        QTest::newRow("language without entries") << "ta"
                                                  << "Sign in"
                                                  << "Sign in";
        QTest::newRow("empty language") << "mr"
                                        << "Sign in"
                                        << "Sign in";
        // A number in the catalogue is shown as its digits.
        QTest::newRow("number") << "hi"
                                << "Five"
                                << "5";
    }

    void lookup() {
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        initI18n(kCatalogue, m_prefs.get());
        setLang(lang);
        QCOMPARE(t(text), shown);
    }

    void wrongShapeGivesEnglish_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("missing") << QString();
        QTest::newRow("not json") << QStringLiteral("{\"hi\": {\"Sign in\": ");
        QTest::newRow("array") << QStringLiteral(R"([{"hi": {"Sign in": "x"}}])");
        // Here "mr" is well formed and "hi" is not: one bad language rejects the whole catalogue,
        // so "mr" shows English too.
        QTest::newRow("language as array")
            << QStringLiteral(R"({"mr": {"Sign in": "x"}, "hi": ["Sign in", "x"]})");
        QTest::newRow("language as text") << QStringLiteral(R"({"mr": {"Sign in": "x"}, "hi": "x"})");
    }

    void wrongShapeGivesEnglish() {
        QFETCH(QString, catalogue);
        initI18n(catalogue, m_prefs.get());
        for (const char *code : {"hi", "mr"}) {
            setLang(QString::fromLatin1(code));
            QCOMPARE(t(QStringLiteral("Sign in")), QStringLiteral("Sign in"));
        }
    }

    void storedChoice_data() { codes(); }
    void storedChoice() {
        QFETCH(QString, code);
        QFETCH(QString, lang);
        QVERIFY(m_prefs->setString(AppLang::kPrefKey, code));
        initI18n(kCatalogue, m_prefs.get());
        QCOMPARE(appLang().code(), lang);
    }

    // Without preferences there is no stored choice to read, yet a switch still holds for the run.
    void noPrefsStartsInEnglishAndStillSwitches() {
        initI18n(kCatalogue, nullptr);
        QCOMPARE(appLang().code(), QStringLiteral("en"));
        setLang(QStringLiteral("hi"));
        QCOMPARE(t(QStringLiteral("Sign in")), QStringLiteral("साइन इन करें"));
    }

    void setLangStoresOfferedCodesOnly_data() { codes(); }
    void setLangStoresOfferedCodesOnly() {
        QFETCH(QString, code);
        QFETCH(QString, lang);
        // Starting from "hi" makes the fall to "en" for "fr" or an empty code a real change, both
        // in the language and in what is stored.
        QVERIFY(m_prefs->setString(AppLang::kPrefKey, QStringLiteral("hi")));
        initI18n(kCatalogue, m_prefs.get());
        setLang(code);
        QCOMPARE(appLang().code(), lang);
        QCOMPARE(m_prefs->string(AppLang::kPrefKey), std::optional<QString>(lang));
        // A second store opened on the same file shows that the choice was written there, not just
        // held by m_prefs.
        QCOMPARE(Prefs::open(m_dir.filePath(QStringLiteral("prefs.sqlite")))->string(AppLang::kPrefKey),
                 std::optional<QString>(lang));
    }

    void sameLanguageChangesNothing() {
        initI18n(kCatalogue, m_prefs.get());
        setLang(QStringLiteral("hi"));
        // The spy is made after the first switch, so that change is not counted.
        QSignalSpy spy(&appLang(), &AppLang::changed);
        setLang(QStringLiteral("hi"));
        QCOMPARE(spy.count(), 0);
        setLang(QStringLiteral("mr"));
        QCOMPARE(spy.count(), 1);
    }

    // The catalogue's key holds "{n}" itself. Filled first, the text would be looked up as "3 days
    // left", which has no entry, and would stay English.
    void placeholdersAreFilledAfterTheLookup() {
        initI18n(QStringLiteral(R"({"hi": {"{n} days left": "{n} दिन बाकी"}})"), m_prefs.get());
        setLang(QStringLiteral("hi"));
        QCOMPARE(fill(t(QStringLiteral("{n} days left")), {{QStringLiteral("n"), QStringLiteral("3")}}),
                 QStringLiteral("3 दिन बाकी"));
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestI18n)
#include "tst_i18n.moc"
