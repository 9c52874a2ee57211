#include "support/screen_fixture.h"

#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/home_tiles.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/screens/occasion/plan_tab.h"
#include "ui/screens/occasion/stage_card.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"

#include <QLabel>
#include <QNetworkReply>
#include <QTabBar>

namespace {

// How many pixels of a widget, as painted on screen, are of a colour (within a small margin).
int pixelsOf(QWidget *widget, const QColor &color) {
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <=
                12)
                ++count;
        }
    return count;
}

} // namespace

// The colours that the screens paint, as the user sees them with the application's look.
class TestColours : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;

private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }
    void init() { f = std::make_unique<ScreenFixture>(); }
    void cleanup() {
        // The screen's own read of the occasion ends before the service goes.
        QTRY_VERIFY(f->net.api->findChildren<QNetworkReply *>().isEmpty());
        f.reset();
    }

    // The first card of the demo has 5 late tasks: the count is painted in bold danger red.
    void lateCountInBoldDanger() {
        await(f->store->loadHome());
        auto *home = new HomeScreen(f->store.get());
        f->showRoot(home);
        QLabel *flag = laidOut<OccasionCard>(home, QStringLiteral("occasionCard"))
                           .first()
                           ->findChild<QLabel *>(QStringLiteral("cardFlag"));
        QCOMPARE(flag->text(), QStringLiteral("⚠️ 5 late"));
        QVERIFY(pixelsOf(flag, colors::danger) > 10);
        QCOMPARE(pixelsOf(flag, colors::onSurface), 0);
        QVERIFY(flag->fontInfo().bold());
    }

    // A stage whose tasks are all done shows its count in green; the others in the muted colour.
    void stageCountsGreenWhenComplete() {
        QVERIFY(await(f->store->loadOccasion(101)));
        auto *screen = new OccasionScreen(f->store.get(), 101);
        f->showRoot(new Page);
        f->nav->push(screen);
        QTRY_VERIFY(f->store->occasion(101));
        screen->tabBar()->setCurrentIndex(2);
        PlanTab *plan = nullptr;
        QTRY_VERIFY((plan = screen->findChild<PlanTab *>()) && !plan->stages().empty());
        const std::vector<StageCard *> stages = plan->stages();
        QCOMPARE(stages[0]->countText(), QStringLiteral("3/3"));
        QCOMPARE(stages[1]->countText(), QStringLiteral("2/7"));
        auto *complete = stages[0]->findChild<QLabel *>(QStringLiteral("stageCount"));
        auto *open = stages[1]->findChild<QLabel *>(QStringLiteral("stageCount"));
        QTRY_VERIFY(complete->width() >= complete->sizeHint().width()); // laid out
        QVERIFY(pixelsOf(complete, colors::green) > 10);
        QCOMPARE(pixelsOf(complete, colors::onSurface), 0);
        QVERIFY(pixelsOf(open, colors::muted) > 10);
        QCOMPARE(pixelsOf(open, colors::onSurface), 0);
    }
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
