/*
 * Checks which text is shown for a language: the general lookup, the field names, an app's about
 * text and whether the translation table is complete. The language is state of the whole process,
 * so a test sets it before it asks for a text, and it goes back to English after each test. The
 * last test depends on that, since it collects its table keys in English.
 */
#include "core/i18n/i18n.h"
#include "core/link/content/mivo_content.h"
#include "core/link/profile/mivo_link.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/text/mivo_link_text.h"
#include "core/link/text/mivo_text_table.h"

#include <QTest>

class TestMivoLinkText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Has to run before lookup_data, whose rows already ask for translations while they are being
    // filled in.
    void initTestCase() { initI18n(mivoContent(nullptr, QString()), nullptr); }
    // Done here and not at the end of each test, because a failed comparison leaves the test
    // early.
    void cleanup() { setLang(QStringLiteral("en")); }

    // A text found nowhere comes back unchanged, as "pincode" does. The match is exact, so
    // "restart now" does not find the translation of "Restart now".
    void lookup_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table, hi") << "hi"
                                   << "Restart now" << QStringLiteral("अभी पुनः आरंभ करें");
        QTest::newRow("table, ne") << "ne"
                                   << "KELDRA apps" << QStringLiteral("KELDRA एप्स");
        QTest::newRow("table, as") << "as"
                                   << "KELDRA apps" << QStringLiteral("KELDRA এপ");
        QTest::newRow("en goes to t") << "en"
                                      << "Restart now"
                                      << "Restart now";
        // A text of the link layer's own table: for sa the catalogue's translation, through t.
        QTest::newRow("sa goes to t") << "sa"
                                      << "Restart now" << tIn(QStringLiteral("Restart now"), "sa");
        QTest::newRow("sa takes the catalogue") << "sa"
                                                << "Close" << tIn(QStringLiteral("Close"), "sa");
        QTest::newRow("not in the table, hi") << "hi"
                                              << "Close" << QStringLiteral("बंद करें");
        QTest::newRow("unknown anywhere") << "ta"
                                          << "pincode"
                                          << "pincode";
        QTest::newRow("case counts") << "hi"
                                     << "restart now"
                                     << "restart now";
    }
    void lookup() {
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        setLang(lang);
        QCOMPARE(mt(text), expected);
    }

    // A known key gives a label in the current language; an unknown one gives the key itself, even
    // in Hindi.
    void fieldNames_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << "en"
                            << "plot_l"
                            << "Plot length (ft)";
        QTest::newRow("hi") << "hi"
                            << "plot_l" << QStringLiteral("प्लॉट की लंबाई (फ़ुट)");
        QTest::newRow("other key") << "hi"
                                   << "pincode"
                                   << "pincode";
    }
    void fieldNames() {
        QFETCH(QString, lang);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        setLang(lang);
        QCOMPARE(mivoFieldName(key), expected);
    }

    // Follows the order of choice: the app's own translation, then the table, then t, and the
    // English text when none has it. The app is a copy, so the built-in list stays as it is.
    void aboutPrefersTheRegistrysOwnText() {
        MivoApp app = builtInMivoApps().constFirst();
        // The empty Hindi entry must count as missing, or the app would show a blank. The filled
        // Sanskrit one must win.
        app.aboutT = {{QStringLiteral("hi"), QString()}, {QStringLiteral("sa"), QStringLiteral("उत्सवः")}};
        setLang(QStringLiteral("hi"));
        // Hindi is the first translation in a row of the table.
        QCOMPARE(mivoAbout(app), mivoTextTable().value(app.about).at(0)); // empty text: the table
        setLang(QStringLiteral("sa"));
        QCOMPARE(mivoAbout(app), QStringLiteral("उत्सवः"));
        setLang(QStringLiteral("mai"));
        QCOMPARE(mivoAbout(app), t(app.about));
        app.about = QStringLiteral("An app the table does not know.");
        setLang(QStringLiteral("hi"));
        QCOMPARE(mivoAbout(app), app.about);
    }

    // Every text the link layer shows from its tables has all twelve translations.
    void tableCoversWhatTheLinkLayerShows() {
        // Gathers the English texts, which are the table's keys.
        QStringList shown;
        for (const MivoApp &app : builtInMivoApps())
            shown << app.about;
        for (const MivoSection &section : mivoSections())
            shown << section.title << section.description;
        for (const QString &key : mivoProfileFields())
            shown << mivoFieldName(key); // English while the language is en
        shown << QStringLiteral("KELDRA apps") << QStringLiteral("Restart now");
        for (const QString &text : shown) {
            // Checked first, because value() gives an empty row for an unknown text and the loop
            // below would then pass without checking a thing.
            QVERIFY2(mivoTextTable().contains(text), qPrintable(text));
            for (const QString &translation : mivoTextTable().value(text)) {
                // A translation that equals the English text counts as missing.
                QVERIFY2(!translation.isEmpty() && translation != text, qPrintable(text));
                // The name KELDRA has to stay in Latin letters in each translation.
                if (text.contains(QStringLiteral("KELDRA")))
                    QVERIFY2(translation.contains(QStringLiteral("KELDRA")), qPrintable(translation));
            }
        }
    }

private:
    // Switches the language for one text and puts the former one back, so that building the rows
    // leaves no trace.
    static QString tIn(const QString &text, const char *lang) {
        const QString before = appLang().code();
        setLang(QString::fromLatin1(lang));
        const QString out = ::t(text);
        setLang(before);
        return out;
    }
};

// No widget is made here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestMivoLinkText)
#include "tst_mivo_link_text.moc"
