#include "core/i18n/i18n.h"
#include "core/link/common/mivo_link_config.h"
#include "core/link/placements/mivo_places.h"
#include "core/store/prefs.h"
#include "support/loopback.h"
#include "ui/i18n/lang_menu.h"
#include "ui/nav/navigator.h"
#include "ui/theme/hud_theme.h"
#include "ui/window/mivo_places_host.h"
#include "ui/window/mivo_zoom.h"
#include "ui/window/popup_placer.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestLangMenu : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Prefs> m_prefs;

private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }

    void init() {
        m_prefs = Prefs::open(m_dir.filePath(QStringLiteral("prefs.sqlite")));
        QVERIFY(m_prefs);
        initI18n(QStringLiteral(R"({"hi": {"Language": "भाषा"}})"), m_prefs.get());
        setLang(QStringLiteral("en"));
    }

    void cleanup() { initI18n(QString(), nullptr); }

    void listsEveryLanguageInItsOwnScript() {
        setLang(QStringLiteral("hi"));
        LangMenu button;
        QCOMPARE(button.toolTip(), QStringLiteral("भाषा"));
        QCOMPARE(button.accessibleName(), button.toolTip());
        button.show();
        QMenu *menu = button.menu();
        QTimer::singleShot(0, menu, &QMenu::close);
        button.showMenu();
        const QList<QAction *> entries = menu->actions();
        QStringList labels;
        for (QAction *entry : entries)
            labels << entry->text();
        QCOMPARE(labels, (QStringList{"English", "हिंदी", "मराठी", "বাংলা", "తెలుగు", "தமிழ்", "ગુજરાતી", "ಕನ್ನಡ",
                                      "മലയാളം", "ਪੰਜਾਬੀ", "ଓଡ଼ିଆ", "অসমীয়া", "नेपाली", "संस्कृतम्", "मैथिली", "कोंकणी",
                                      "डोगरी"}));
        QVERIFY(entries.at(1)->isChecked());
    }

    void choosingSwitchesAndSaves() {
        LangMenu button;
        button.show();
        QMenu *menu = button.menu();
        QAction *marathi = nullptr;
        int entryHeight = 0;
        QAction *selected = nullptr;
        // The menu runs its own loop while open: look at it and choose from inside.
        QTimer::singleShot(0, menu, [&] {
            marathi = menu->actions().at(2);
            entryHeight = menu->actionGeometry(marathi).height();
            selected = menu->activeAction();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(marathi).center());
        });
        button.showMenu();
        QCOMPARE(entryHeight, 48);
        QCOMPARE(selected, menu->actions().at(0));
        QCOMPARE(appLang().code(), QStringLiteral("mr"));
        QCOMPARE(m_prefs->string(AppLang::kPrefKey), std::optional<QString>(QStringLiteral("mr")));
        QVERIFY(marathi->isChecked());
        QVERIFY(!menu->actions().at(0)->isChecked());
        QCOMPARE(button.toolTip(), QStringLiteral("Language"));
    }

    // In a phone-sized window under a placement strip, zoomed in or not, the list opens inside the
    // visible page: its first entry and, once the keyboard has gone to it, its last can be reached.
    void listStaysInsideTheVisiblePage_data() {
        QTest::addColumn<qreal>("factor");
        QTest::newRow("not zoomed") << 1.0;
        QTest::newRow("zoomed in") << 1.6;
        QTest::newRow("zoomed far in") << 2.5;
    }
    void listStaysInsideTheVisiblePage() {
        QFETCH(qreal, factor);
        Loopback lb;
        setMivoLinkConfig({lb.service.origin(), lb.prefs.get(), QString()});
        const auto unset = qScopeGuard([] { setMivoLinkConfig({}); });
        const json::array strip{json::object{{"id", "t1"}, {"pos", "top"}, {"title", "Diwali offers"}}};
        lb.service.answer(QStringLiteral("/api/v1/apps/placements"),
                          standin::Reply::json(json::object{{"ok", true}, {"items", strip}}));
        MivoPlaces places;
        PopupPlacer::install();
        auto *navigator = new Navigator;
        auto *zoom = new MivoZoom(navigator, 4);
        MivoPlacesHost window(zoom, nullptr, &places);
        auto *page = new Page;
        page->setTitle(QStringLiteral("Home"));
        auto *button = new LangMenu;
        page->addBarWidget(button);
        navigator->setRoot(page);
        window.resize(440, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.topStrip()->isVisible());
        zoom->zoomTo(factor, QPointF(zoom->width(), 0));

        QMenu *menu = button->menu();
        QGraphicsView *view = zoom->view();
        // Where a part of the list shows on the view.
        const auto onView = [menu, view](const QRectF &inMenu) {
            const QGraphicsProxyWidget *proxy = menu->graphicsProxyWidget();
            return view->viewportTransform().mapRect(proxy->mapRectToScene(inMenu));
        };
        QRectF first;
        QRectF last;
        QRectF whole;
        QTimer::singleShot(0, menu, [&] {
            first = onView(menu->actionGeometry(menu->actions().first()));
            whole = onView(menu->rect());
            QTest::keyClick(menu, Qt::Key_End);
            last = onView(menu->actionGeometry(menu->actions().last()));
            menu->close();
        });
        button->showMenu();
        const QRectF visible = QRectF(view->viewport()->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        QVERIFY(visible.contains(whole));
        QVERIFY(visible.contains(first));
        QVERIFY(visible.contains(last));
    }
};

QTEST_MAIN(TestLangMenu)
#include "tst_lang_menu.moc"
