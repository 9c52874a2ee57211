#include "core/store/prefs.h"
#include "core/store/prefs_driver_loading.h"
#include "ui/theme/colors.h"
#include "ui/theme/font_loading.h"
#include "ui/theme/font_matching.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);

// fontconfig's own FcFontMatch, which the application's stands in front of.
Match fontconfigMatch() {
    static const Match match = [] {
        void *library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<Match>(dlsym(library, "FcFontMatch")) : nullptr;
    }();
    return match;
}

// A face of a font file, as the toolkit asks for it.
struct Face {
    const char *family = nullptr;
    const char *file = nullptr;
    int index = 0;

    static Face of(const FcPattern *font) {
        FcChar8 *family = nullptr;
        FcChar8 *file = nullptr;
        Face face;
        FcPatternGetString(font, FC_FAMILY, 0, &family);
        FcPatternGetString(font, FC_FILE, 0, &file);
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        face.family = reinterpret_cast<const char *>(family);
        face.file = reinterpret_cast<const char *>(file);
        return face;
    }
    // The face as a font of a font set; a face without a family or a file has none.
    FcPattern *pattern() const {
        FcPattern *font = FcPatternCreate();
        if (family)
            FcPatternAddString(font, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
        if (file)
            FcPatternAddString(font, FC_FILE, reinterpret_cast<const FcChar8 *>(file));
        FcPatternAddInteger(font, FC_INDEX, index);
        return font;
    }
    // What the toolkit matches to load the face at a pixel size.
    FcPattern *loading(FcConfig *config, double pixelSize) const {
        FcPattern *request = FcPatternCreate();
        FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
        if (file) {
            FcPatternAddString(request, FC_FILE, reinterpret_cast<const FcChar8 *>(file));
            FcPatternAddInteger(request, FC_INDEX, index);
        }
        FcPatternAddDouble(request, FC_PIXEL_SIZE, pixelSize);
        FcConfigSubstitute(config, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        return request;
    }
    // What the toolkit matches to see which characters the face's family has, as a fallback.
    FcPattern *asFallback() const {
        FcPattern *request = FcPatternCreate();
        FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
        return request;
    }
};

// Whether the application's match and fontconfig's give the same font, with the same settings.
bool sameAnswer(FcConfig *config, FcPattern *request) {
    const Match theirMatch = fontconfigMatch();
    FcResult ownResult = FcResultNoMatch;
    FcResult theirResult = FcResultNoMatch;
    FcPattern *own = matchAmongNamedFile(config, request, &ownResult);
    FcPattern *theirs = theirMatch ? theirMatch(config, request, &theirResult) : nullptr;
    const bool same = ownResult == theirResult && own && theirs && FcPatternEqual(own, theirs);
    for (FcPattern *pattern : {own, theirs, request})
        if (pattern)
            FcPatternDestroy(pattern);
    return same;
}

} // namespace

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

    // The toolkit loads a font at a size with a pattern naming the font's file, and checks a
    // fallback family with a pattern naming the family alone. Every font of the system (the icon
    // font among them) gets the very answer fontconfig's own match gives either way, and so do
    // families written otherwise, aliases, a family no font has and a file no font has. The
    // toolkit's calls come to the application's match.
    void systemFontsMatchAsFontconfigMatchesThem() {
        m_fonts.wait();
        const Match processMatch = reinterpret_cast<Match>(dlsym(RTLD_DEFAULT, "FcFontMatch"));
        Dl_info from{};
        QVERIFY(dladdr(reinterpret_cast<void *>(processMatch), &from));
        QVERIFY(QByteArray(from.dli_fname).contains("libevents_ui"));

        int fonts = 0;
        bool iconFontSeen = false;
        for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
            const FcFontSet *set = FcConfigGetFonts(nullptr, name);
            for (int i = 0; set && i < set->nfont; ++i) {
                const Face face = Face::of(set->fonts[i]);
                iconFontSeen = iconFontSeen || iconFont(24).family() == QString::fromUtf8(face.family);
                for (const double pixelSize : {9.0, 22.0})
                    QVERIFY2(sameAnswer(nullptr, face.loading(nullptr, pixelSize)), face.file);
                QVERIFY2(sameAnswer(nullptr, face.asFallback()), face.family);
                ++fonts;
            }
        }
        QVERIFY(fonts > 1);
        QVERIFY(iconFontSeen);
        for (const char *family : {"noto  SANS", "NotoSans", "Sans Serif", "monospace", "No Such Family"})
            QVERIFY2(sameAnswer(nullptr, Face{family}.asFallback()), family);
        QVERIFY(sameAnswer(nullptr, Face{"Noto Sans", "/nowhere/NoSuchFont.ttf"}.loading(nullptr, 14)));
    }

    // A file may hold several faces (a collection, or the instances of a variable font), a font
    // may lack a family or a file: the same answers, in a font set made for it.
    void fontsOfOneFileMatchAsFontconfigMatchesThem() {
        const std::unique_ptr<FcConfig, void (*)(FcConfig *)> config(FcConfigCreate(), FcConfigDestroy);
        FcConfigAppFontAddFile(config.get(),
                               reinterpret_cast<const FcChar8 *>("/nowhere/none.ttf")); // makes the set
        FcFontSet *set = FcConfigGetFonts(config.get(), FcSetApplication);
        QVERIFY(set);
        const Face faces[] = {{"Alpha", "/fonts/collection.ttc", 0},
                              {"Beta", "/fonts/collection.ttc", 1},
                              {"Beta", "/fonts/single.ttf", 0},
                              {"Beta", "/fonts/collection.ttc", 2},
                              {"Delta", nullptr, 0},
                              {nullptr, "/fonts/unnamed.ttf", 0}};
        for (const Face &face : faces)
            QVERIFY(FcFontSetAdd(set, face.pattern()));
        for (const Face &face : faces) {
            if (face.family && face.file)
                QVERIFY2(sameAnswer(config.get(), face.loading(config.get(), 14)), face.family);
        }
        for (const Face &asked :
             {Face{"Gamma", "/fonts/collection.ttc", 1}, Face{"Delta", "/fonts/single.ttf"}})
            QVERIFY2(sameAnswer(config.get(), asked.loading(config.get(), 14)), asked.family);
        for (const char *family : {"Alpha", "beta", "Delta", "Gamma"})
            QVERIFY2(sameAnswer(config.get(), Face{family}.asFallback()), family);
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
