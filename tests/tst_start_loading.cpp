#include "core/store/prefs.h"
#include "core/store/prefs_driver_loading.h"
#include "ui/theme/colors.h"
#include "ui/theme/font_loading.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

// What the start loads on threads of its own, made as the application's start makes them: the
// fonts before the application, the preferences' driver after it.
class TestStartLoading : public QObject {
    Q_OBJECT

public:
    explicit TestStartLoading(FontLoading &fonts)
        : m_fonts(fonts) {}

private Q_SLOTS:
    // Once the fonts are in, the icon font is in the font database beside the system's fonts,
    // and drawing the first icon changes nothing there (a change would drop every font loaded by
    // then).
    void iconFontIsInOnceTheFontsAre() {
        m_fonts.wait();
        installHudStyle(*qApp);
        QSignalSpy changed(qApp, &QGuiApplication::fontDatabaseChanged);
        const QImage glyph = iconPixmap(QStringLiteral("check"), 24, colors::green).toImage();
        int painted = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                painted += glyph.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        QVERIFY(painted > 20 && painted < 24 * 24 / 2); // a check mark, not a row of letters
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(iconFont(24).family()));
        QVERIFY(families.contains(QStringLiteral("Noto Sans")));
        QCOMPARE(changed.count(), 0);
    }

    // A start that ends before it made its application (a second copy) ends its font thread
    // without touching the font database.
    void loadingWithoutApplicationEnds() {
        QSignalSpy changed(qApp, &QGuiApplication::fontDatabaseChanged);
        { const FontLoading unused; }
        QCOMPARE(changed.count(), 0);
    }

    // The preferences open and keep their values while the driver loads beside them, and the
    // loading leaves no connection of its own behind.
    void prefsOpenBesideTheDriverLoading() {
        QTemporaryDir dir;
        std::unique_ptr<Prefs> prefs;
        {
            const PrefsDriverLoading loading;
            prefs = Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")));
            QVERIFY(prefs);
            QVERIFY(prefs->setString(QStringLiteral("lang"), QStringLiteral("hi")));
        }
        QCOMPARE(QSqlDatabase::connectionNames().size(), 1); // the preferences' own
        prefs.reset();
        prefs = Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        QVERIFY(prefs);
        QCOMPARE(prefs->string(QStringLiteral("lang")).value_or(QString()), QStringLiteral("hi"));
    }

private:
    FontLoading &m_fonts;
};

int main(int argc, char **argv) {
    FontLoading fonts;
    QApplication app(argc, argv);
    fonts.applicationMade();
    TestStartLoading test(fonts);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_loading.moc"
