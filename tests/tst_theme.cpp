#include "ui/theme/colors.h"
#include "ui/theme/font_notes.h"
#include "ui/theme/glow.h"
#include "ui/theme/glyph_label.h"
#include "ui/theme/hud_background.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/picture_ahead.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <qdrawutil.h>

#include <atomic>
#include <semaphore>

namespace {

// A glow painted around a rectangle placed with room for its reach, on a transparent picture.
QImage glowPicture(const QRectF &rect, qreal radius, const Glow &glow, qreal dpr) {
    const QSizeF logical = rect.size() + QSizeF(160, 160);
    QImage image((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintGlow(p, rect.translated(80, 80), radius, glow);
    return image;
}

QImage render(QWidget &w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }

    // The icon font is added to the font database with the theme: drawing the first icon changes
    // nothing there (a change would drop every font loaded by then).
    void firstIconLeavesTheFontDatabase() {
        QSignalSpy changed(qApp, &QGuiApplication::fontDatabaseChanged);
        QVERIFY(!iconPixmap(QStringLiteral("check"), 24, colors::green).isNull());
        QCOMPARE(changed.count(), 0);
    }

    void neonGlowScalesWithStrength() {
        const Glow half = neonGlow(colors::accent, 0.5);
        QCOMPARE(half[0].blur, 9.0);
        QCOMPARE(half[1].blur, 18.0);
        QCOMPARE(qRound(half[0].color.alphaF() * 100), 14);
        QCOMPARE(qRound(half[1].color.alphaF() * 100), 6);
        QCOMPARE(half[0].spread, -2.0);
        QCOMPARE(half[1].spread, -4.0);
        QCOMPARE(half[0].color.rgb(), colors::accent.rgb());
        const Glow none = neonGlow(colors::accent, 0);
        QCOMPARE(none[0].color.alpha() + none[1].color.alpha(), 0);
    }

    void panelLook() {
        const PanelLook rose = hudPanel(0.35);
        QCOMPARE(rose.radius, 16.0);
        QCOMPARE(rose.borderWidth, 1.0);
        QCOMPARE(rose.border.rgb(), colors::accent.rgb());
        QCOMPARE(qRound(rose.border.alphaF() * 100), 38);
        QCOMPARE(rose.fillStart, colors::over(colors::surface, colors::accent, 0.10));
        QCOMPARE(rose.fillEnd.rgb(), colors::surface.rgb());
        QCOMPARE(qRound(rose.fillEnd.alphaF() * 100), 92);
        const PanelLook green = hudPanel(0.35, colors::green);
        QCOMPARE(green.border.rgb(), colors::green.rgb());
        QCOMPARE(green.glow[0].color.rgb(), colors::green.rgb());
    }

    // A green panel borders and glows green: its edge and the halo behind it.
    void tintedPanelPaintsGreen() {
        QWidget host;
        host.resize(300, 200);
        auto *panel = new HudPanel(1.0, colors::green, &host);
        panel->setGeometry(50, 50, 200, 100);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage image = render(host);
        const QColor edge = image.pixelColor(150, 50);
        QVERIFY2(edge.green() > edge.red(), qPrintable(edge.name(QColor::HexArgb)));
        const QColor glow = image.pixelColor(150, 45);
        QVERIFY2(glow.alpha() > 0 && glow.green() > glow.red(), qPrintable(glow.name(QColor::HexArgb)));
        // Outside the rounded corner nothing of the panel's body is painted.
        QVERIFY(image.pixelColor(51, 51).alpha() < image.pixelColor(150, 100).alpha());
    }

    // A glow kept from an earlier paint is used again only for the same look: one that differs in
    // any of colour, blur, spread, radius, size or pixel ratio is painted as if nothing were kept.
    void keptGlowFollowsItsLook_data() {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<Glow>("glow");
        QTest::addColumn<qreal>("dpr");
        const QRectF small(0, 0, 30, 20); // too small to be sliced
        const QRectF card(0, 0, 240, 120);
        const Glow rose = neonGlow(colors::accent, 0.5);
        Glow wider = rose;
        wider[0].blur += 4;
        Glow spread = rose;
        spread[1].spread = 2;
        QTest::newRow("colour") << small << 2.0 << neonGlow(colors::green, 0.5) << 1.0;
        QTest::newRow("blur") << small << 2.0 << wider << 1.0;
        QTest::newRow("spread") << small << 2.0 << spread << 1.0;
        QTest::newRow("radius") << small << 8.0 << rose << 1.0;
        QTest::newRow("size") << QRectF(0, 0, 32, 20) << 2.0 << rose << 1.0;
        QTest::newRow("pixel ratio") << small << 2.0 << rose << 2.0;
        QTest::newRow("sliced colour") << card << 16.0 << neonGlow(colors::green, 0.5) << 1.0;
        QTest::newRow("sliced pixel ratio") << card << 16.0 << neonGlow(colors::accent, 0.5) << 2.0;
    }
    void keptGlowFollowsItsLook() {
        QFETCH(QRectF, rect);
        QFETCH(qreal, radius);
        QFETCH(Glow, glow);
        QFETCH(qreal, dpr);
        const qreal baseRadius = rect.width() > 100 ? 16.0 : 2.0;
        const QRectF baseRect = rect.width() > 100 ? rect : QRectF(0, 0, 30, 20);
        QPixmapCache::clear();
        const QImage fresh = glowPicture(rect, radius, glow, dpr);
        QPixmapCache::clear();
        const QImage base = glowPicture(baseRect, baseRadius, neonGlow(colors::accent, 0.5), 1.0);
        QVERIFY(base != fresh);
        QCOMPARE(glowPicture(rect, radius, glow, dpr), fresh);
        // And the kept one again, as it was.
        QCOMPARE(glowPicture(rect, radius, glow, dpr), fresh);
    }

    // A glow whose pictures were made ahead, on other threads, paints as one made at its paint.
    void preparedGlowPaintsAsAnyOther() {
        const QRectF card(0, 0, 240, 120);
        const Glow glow = neonGlow(colors::green, 0.8);
        QPixmapCache::clear();
        const QImage made = glowPicture(card, 16, glow, 1.0);
        QPixmapCache::clear();
        prepareGlow(glow, 16, 1.0);
        prepareGlow(glow, 16, 1.0);
        QCOMPARE(glowPicture(card, 16, glow, 1.0), made);
        QCOMPARE(glowPicture(card, 16, glow, 1.0), made);
    }

    // A glow's nine pieces laid as corners and fills of colour fall on the very pixels that
    // stretching them gives, over an opaque page and a clear one.
    void nineSlicesLaidAsStretched_data() {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QRgb>("page");
        QTest::newRow("card") << 30 << QRect(20, 10, 400, 160) << QRgb(0xff10101a);
        QTest::newRow("card on a clear page") << 30 << QRect(20, 10, 400, 160) << QRgb(0);
        QTest::newRow("no middle across") << 12 << QRect(5, 5, 24, 90) << QRgb(0xffffffff);
        QTest::newRow("one-pixel edge") << 1 << QRect(3, 4, 50, 3) << QRgb(0x80402010);
    }

    void nineSlicesLaidAsStretched() {
        QFETCH(int, edge);
        QFETCH(QRect, target);
        QFETCH(QRgb, page);
        QImage picture(2 * edge + 1, 2 * edge + 1, QImage::Format_ARGB32_Premultiplied);
        quint32 seed = 7;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int alpha = int(seed >> 24);
                picture.setPixel(x, y,
                                 qRgba(int(seed >> 8) % (alpha + 1), int(seed >> 12) % (alpha + 1),
                                       int(seed >> 16) % (alpha + 1), alpha));
            }
        const QPixmap pixmap = QPixmap::fromImage(picture);
        QImage laid(460, 200, QImage::Format_ARGB32_Premultiplied);
        laid.fill(page);
        QImage stretched = laid;
        {
            QPainter p(&laid);
            p.translate(7, 3);
            drawNineSlices(p, target, edge, pixmap);
        }
        {
            QPainter p(&stretched);
            p.translate(7, 3);
            qDrawBorderPixmap(&p, target, QMargins(edge, edge, edge, edge), pixmap);
        }
        QCOMPARE(laid, stretched);
        QVERIFY(laid != QImage(laid.size(), laid.format()));
    }

    // A picture made ahead is made once: by a pool thread when one begins it, else by whoever takes
    // it (a paint never waits behind the pool's queue), and not at all when dropped untaken first.
    void pictureAheadIsMadeOnce_data() {
        QTest::addColumn<bool>("poolBusy");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("madeOnPool");
        QTest::addColumn<int>("madeByTaker");
        QTest::newRow("made by the pool") << false << true << 1 << 0;
        QTest::newRow("queued, taken: made by the taker") << true << true << 0 << 1;
        QTest::newRow("queued, dropped: never made") << true << false << 0 << 0;
    }

    void pictureAheadIsMadeOnce() {
        QFETCH(bool, poolBusy);
        QFETCH(bool, taken);
        QFETCH(int, madeOnPool);
        QFETCH(int, madeByTaker);
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        std::binary_semaphore release(0);
        if (poolBusy)
            pool.start([&release] { release.acquire(); });
        std::atomic_int onPool = 0;
        std::atomic_int byTaker = 0;
        QThread *const taker = QThread::currentThread();
        {
            PictureAhead ahead(
                [&] {
                    (QThread::currentThread() == taker ? byTaker : onPool)++;
                    QImage made(4, 4, QImage::Format_ARGB32_Premultiplied);
                    made.fill(Qt::red);
                    return made;
                },
                &pool);
            if (!poolBusy)
                QTRY_COMPARE(onPool.load(), 1);
            if (taken) {
                QCOMPARE(ahead.take().pixelColor(1, 1), QColor(Qt::red));
                QVERIFY(!ahead.isPending());
            }
        }
        release.release();
        pool.waitForDone();
        QCOMPARE(onPool.load(), madeOnPool);
        QCOMPARE(byTaker.load(), madeByTaker);
    }

    void backgroundLayout() {
        const HudBackgroundLayout layout = hudBackgroundLayout(QSizeF(360, 800));
        QCOMPARE(layout.firstGlowRadius, 440.0);
        QCOMPARE(layout.firstGlowCentre, QPointF(28.8, 16));
        QCOMPARE(layout.secondGlowCentre, QPointF(342, 736));
        QCOMPARE(layout.secondGlowRadius, 396.0);
        QCOMPARE(layout.verticalLines.size(), size_t(10));
        QCOMPARE(layout.verticalLines.back(), 324.0);
        QCOMPARE(layout.horizontalLines.size(), size_t(23));
        QCOMPARE(layout.horizontalLines.back(), 792.0);
    }

    void backgroundPaintsGrid() {
        HudBackground background;
        background.resize(360, 800);
        const QImage image = render(background);
        QCOMPARE(image.pixelColor(200, 400).alpha(), 255);
        const QColor onLine = image.pixelColor(180, 400);
        const QColor offLine = image.pixelColor(181, 400);
        QVERIFY(onLine.red() > offLine.red() && onLine.blue() > offLine.blue());
        // The top-left glow tints the page rose; the bottom-right one gold.
        const QColor top = image.pixelColor(20, 20);
        QVERIFY(top.red() > top.green());
        QVERIFY(image.pixelColor(340, 730).green() > image.pixelColor(20, 20).green());
    }

    void iconsFromTheFont() {
        const QImage glyph = iconPixmap(QStringLiteral("check"), 24, colors::green).toImage();
        int painted = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                painted += glyph.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        // A drawn check mark, not a row of letters nor nothing.
        QVERIFY(painted > 20 && painted < 24 * 24 / 2);
        QToolButton *button = iconButton(QStringLiteral("translate"), QStringLiteral("Language"));
        QCOMPARE(button->toolTip(), QStringLiteral("Language"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Language"));
        QVERIFY(!button->icon().isNull());
        delete button;
    }

    // A glyph's picture drawn ahead on another thread is the one drawn on the spot; a label shows
    // it from its first showing, at the glyph's size before and after, and a button's icon too.
    void glyphsDrawnAheadAsOnTheSpot_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("chevron") << QStringLiteral("chevron_right") << 22 << 2.0;
        QTest::newRow("apps") << QStringLiteral("apps") << 20 << 1.0;
    }

    void glyphsDrawnAheadAsOnTheSpot() {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(qreal, dpr);
        QPixmapCache::clear();
        const QImage spot = iconPixmap(name, size, colors::muted, dpr).toImage();
        QPixmapCache::clear();
        prepareIconPixmap(name, size, colors::muted, dpr);
        QCOMPARE(iconPixmap(name, size, colors::muted, dpr).toImage(), spot);

        QPixmapCache::clear();
        QWidget page;
        auto *label = new GlyphLabel(name, size, colors::muted, &page, dpr);
        QCOMPARE(label->sizeHint(), QSize(size, size));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(label->pixmap().toImage(), spot);
        QCOMPARE(label->sizeHint(), QSize(size, size));

        // A button draws its glyph at the window's pixel ratio.
        QPixmapCache::clear();
        const QImage own = iconPixmap(name, size, colors::muted).toImage();
        QPixmapCache::clear();
        QToolButton *button = iconButton(name, QString(), &page, size, colors::muted);
        QCOMPARE(button->icon().pixmap(QSize(size, size)).toImage(), own);
    }

    // A label drawn before it was ever shown (a picture of a page) shows its glyph; a new glyph
    // on a label on screen shows at once.
    void glyphLabelDrawsUnshownAndChangesShown() {
        QPixmapCache::clear();
        GlyphLabel label(QStringLiteral("expand_more"), 22, colors::muted, nullptr, 1.0);
        label.resize(22, 22);
        QImage drawn(22, 22, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        label.render(&drawn, {}, {}, QWidget::RenderFlags());
        QCOMPARE(drawn, iconPixmap(QStringLiteral("expand_more"), 22, colors::muted).toImage());
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        label.setGlyph(QStringLiteral("expand_less"));
        QCOMPARE(label.glyph(), QStringLiteral("expand_less"));
        QCOMPARE(label.pixmap().toImage(),
                 iconPixmap(QStringLiteral("expand_less"), 22, colors::muted).toImage());
    }

    // Emoji in the theme's fonts come from the colour emoji font, a joined emoji as one picture.
    void emojiDrawInColour_data() {
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<int>("glyphs"); // pictures drawn
        QTest::newRow("calendar") << QStringLiteral("🗓️") << 1;
        QTest::newRow("card box") << QStringLiteral("🗃️") << 1;
        QTest::newRow("warning") << QStringLiteral("⚠️") << 1;
        QTest::newRow("next track") << QStringLiteral("⏭️") << 1;
        QTest::newRow("cook") << QStringLiteral("🧑\u200d🍳") << 1;
    }
    void emojiDrawInColour() {
        QFETCH(QString, emoji);
        QFETCH(int, glyphs);
        for (const QFont &font : {QApplication::font(), hudFont(16, 800)}) {
            QTextLayout layout(emoji, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            int drawn = 0;
            for (const QGlyphRun &run : layout.glyphRuns()) {
                int inRun = 0;
                for (const quint32 index : run.glyphIndexes())
                    inRun += run.rawFont().boundingRect(index).isEmpty() ? 0 : 1; // not a joiner or selector
                if (inRun > 0)
                    QCOMPARE(run.rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
                drawn += inRun;
            }
            QCOMPARE(drawn, glyphs);
        }
    }

    // Letters, digits and the rupee sign come from a text font, each a real glyph, not a box.
    void textFromTheTextFont() {
        QTextLayout layout(QStringLiteral("Plan 0123456789 ₹ 05 Mar 2027"), QApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            QVERIFY2(run.rawFont().familyName() != QStringLiteral("Noto Color Emoji"),
                     qPrintable(run.rawFont().familyName()));
            QVERIFY(!run.glyphIndexes().contains(0)); // the font's "missing" box
        }
    }

    // Indic text laid out in the theme's font prints none of the toolkit's fallback notes; every
    // other warning still reaches the output.
    void fontFallbackNotesStayQuiet() {
        quietFontFallbackNotes();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("OpenType support missing")));
        const QFontMetricsF metrics(hudFont(15));
        for (const char *text :
             {"हिंदी", "বাংলা", "తెలుగు", "தமிழ்", "ગુજરાતી", "ಕನ್ನಡ", "മലയാളം", "ਪੰਜਾਬੀ", "ଓଡ଼ିଆ"})
            QVERIFY(metrics.horizontalAdvance(QString::fromUtf8(text)) > 0);
        QTest::ignoreMessage(QtWarningMsg, "a warning of the application");
        qWarning("a warning of the application");
    }

    void themeIsDark() {
        QCOMPARE(QApplication::palette().color(QPalette::Window), colors::page);
        QCOMPARE(QApplication::palette().color(QPalette::Text), colors::onSurface);
        QVERIFY(qApp->styleSheet().isEmpty()); // the look is the application's style, not a sheet
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
