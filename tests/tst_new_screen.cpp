#include "core/store/events_store.h"
#include "core/util/format.h"
#include "ui/nav/navigator.h"
#include "ui/screens/new/new_screen.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"

#include "support/occasion_fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

const QString kTemplates = QStringLiteral("/api/v1/occasions/new/");
const QString kOffline =
    QStringLiteral("You are offline. This needs the internet — try again when you are online.");

Fields pairsOf(const standin::Request &req) {
    return Fields(req.fields.begin(), req.fields.end());
}

QString snackText(const Navigator &nav) {
    QWidget *bar = nav.snackBar();
    return bar ? bar->findChild<QLabel *>(QStringLiteral("snackText"))->text() : QString();
}

} // namespace

class TestNewScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }

    void init() {
        fixture = std::make_unique<OccasionFixture>();
        lb = &fixture->lb;
        store = fixture->store.get();
        nav = fixture->nav.get();
        home = fixture->page;
    }
    void cleanup() { fixture.reset(); }

    void showsTheBlocksTheTemplateHas_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("person1");
        QTest::addColumn<QList<bool>>("shown"); // variants, good days, fixed day, programmes, tips, person 2
        QTest::newRow("wedding") << "hindu-wedding"
                                 << "💍 Hindu wedding"
                                 << "Bride / first person"
                                 << QList<bool>{true, true, false, true, true, true};
        QTest::newRow("home") << "griha-pravesh"
                              << "🏠 Griha Pravesh"
                              << "Whose occasion (name)"
                              << QList<bool>{false, true, false, false, false, false};
        QTest::newRow("festival") << "diwali"
                                  << "🪔 Diwali"
                                  << "Whose occasion (name)"
                                  << QList<bool>{true, false, true, false, true, false};
        QTest::newRow("plain") << "chhath"
                               << "🌅 Chhath Puja"
                               << "Whose occasion (name)"
                               << QList<bool>{false, false, false, false, false, false};
    }
    void showsTheBlocksTheTemplateHas() {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, person1);
        QFETCH(QList<bool>, shown);
        NewScreen *screen = open(key);
        QCOMPARE(screen->title(), title);
        const QList<QWidget *> blocks{screen->findChild<QComboBox *>(QStringLiteral("variantChoice")),
                                      screen->findChild<QWidget *>(QStringLiteral("goodLine")),
                                      screen->findChild<QWidget *>(QStringLiteral("fixedLine")),
                                      screen->findChild<QWidget *>(QStringLiteral("extraSection")),
                                      screen->findChild<QWidget *>(QStringLiteral("tipsCard")),
                                      screen->findChild<QWidget *>(QStringLiteral("person2Field"))};
        for (qsizetype i = 0; i < blocks.size(); ++i)
            QVERIFY2(blocks[i]->isVisibleTo(screen) == shown[i], qPrintable(QString::number(i)));
        const auto labels = screen->findChildren<QLabel *>();
        const bool labelled = std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
            return l->text() == person1 && l->buddy() == field(screen, "person1Field");
        });
        QVERIFY(labelled);
    }

    void postsEveryChoiceInOrder() {
        NewScreen *screen = open(QStringLiteral("hindu-wedding"));
        chooseVariant(screen, QStringLiteral("tamil"));
        QTRY_VERIFY(screen->findChild<QLabel *>(QStringLiteral("waySummary"))
                        ->text()
                        .contains(QLatin1String("92 tasks")));
        QCOMPARE(lb->service.requestsTo(kTemplates + "hindu-wedding").last().queryValue(QStringLiteral("v")),
                 QStringLiteral("tamil"));

        type(field(screen, "titleField"), QStringLiteral("  Asha weds Rohan "));
        type(field(screen, "person1Field"), QStringLiteral("Asha"));
        type(field(screen, "person2Field"), QStringLiteral("Rohan"));
        type(field(screen, "cityField"), QStringLiteral("Bengaluru"));
        QPushButton *goodDay = chip(screen, "goodDay", "date", QStringLiteral("2026-12-04"));
        QTest::mouseClick(goodDay, Qt::LeftButton);
        QVERIFY(goodDay->isChecked());
        QCOMPARE(screen->findChild<QPushButton *>(QStringLiteral("mainDayButton"))->text(),
                 QStringLiteral("04 Dec 2026"));
        QTest::mouseClick(chip(screen, "sizeChip", "key", QStringLiteral("large")), Qt::LeftButton);
        QCOMPARE(field(screen, "guestsField")->text(), QStringLiteral("400"));

        QTest::mouseClick(screen->findChild<QToolButton *>(QStringLiteral("extraSection")), Qt::LeftButton);
        tick(screen, QStringLiteral("Sangeet night"));
        tick(screen, QStringLiteral("Tilak"));
        tick(screen, QStringLiteral("Sangeet night")); // off
        tick(screen, QStringLiteral("Sangeet night")); // on again: now last
        QTest::mouseClick(screen->findChild<QToolButton *>(QStringLiteral("clientSection")), Qt::LeftButton);
        type(field(screen, "clientField"), QStringLiteral("Mehta Events 98450 12345"));

        QPointer<NewScreen> guard(screen);
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("makeButton")), Qt::LeftButton);
        QTRY_VERIFY(opened());

        const auto posts = lb->service.requestsTo(QStringLiteral("/occasions/new/hindu-wedding"));
        QCOMPARE(posts.size(), 1);
        const Fields expected{{"title", "Asha weds Rohan"},
                              {"main_date", "2026-12-04"},
                              {"city", "Bengaluru"},
                              {"size", "large"},
                              {"guests", "400"},
                              {"budget", "2000000"},
                              {"person1", "Asha"},
                              {"person2", "Rohan"},
                              {"client", "Mehta Events 98450 12345"},
                              {"variant", "tamil"},
                              {"progs", "Tilak"},
                              {"progs", "Sangeet night"}};
        QCOMPARE(pairsOf(posts.first()), expected);

        // The new occasion is loaded, opened fresh in the new-occasion page's place, and the
        // home document read again.
        const qint64 id = opened()->id();
        QVERIFY(store->occasion(id));
        QVERIFY(opened()->fresh());
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->root(), home.data());
        QTRY_VERIFY(guard.isNull());
        QTRY_VERIFY(!lb->service.requestsTo(QStringLiteral("/api/v1/occasions/home")).isEmpty());
        QTRY_VERIFY(!store->loading());
    }

    void emptyChoicesAreSentEmpty() {
        NewScreen *screen = open(QStringLiteral("griha-pravesh"));
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("makeButton")), Qt::LeftButton);
        QTRY_VERIFY(opened());
        const Fields expected{{"title", "Griha Pravesh"},
                              {"main_date", ""},
                              {"city", ""},
                              {"size", "medium"},
                              {"guests", "200"},
                              {"budget", "1000000"},
                              {"person1", ""},
                              {"person2", ""},
                              {"client", ""},
                              {"variant", ""}};
        QCOMPARE(pairsOf(lb->service.requestsTo(QStringLiteral("/occasions/new/griha-pravesh")).first()),
                 expected);
        QTRY_VERIFY(!store->loading());
    }

    void festivalDayAndSizesFollowTheRules() {
        NewScreen *screen = open(QStringLiteral("diwali"));
        auto *day = screen->findChild<QPushButton *>(QStringLiteral("mainDayButton"));
        QCOMPARE(day->text(), QStringLiteral("08 Nov 2026"));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("fixedLine"))->text(),
                 QStringLiteral("✓ This year it falls on 08 Nov"));
        QCOMPARE(field(screen, "guestsField")->text(), QStringLiteral("200"));

        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("notFixedButton")), Qt::LeftButton);
        QCOMPARE(day->text(), QStringLiteral("Pick the day"));
        QVERIFY(!screen->findChild<QPushButton *>(QStringLiteral("notFixedButton"))->isVisibleTo(screen));

        // Another variant: the fixed day is not taken again, typed figures give way to the size's.
        type(field(screen, "guestsField"), QStringLiteral("250"));
        chooseVariant(screen, QStringLiteral("south"));
        QTRY_COMPARE(field(screen, "guestsField")->text(), QStringLiteral("200"));
        QCOMPARE(day->text(), QStringLiteral("Pick the day"));

        // The chosen size chip again restores its figures; another size brings its own.
        type(field(screen, "guestsField"), QStringLiteral("250"));
        type(field(screen, "budgetField"), QStringLiteral("12"));
        QTest::mouseClick(chip(screen, "sizeChip", "key", QStringLiteral("medium")), Qt::LeftButton);
        QCOMPARE(field(screen, "guestsField")->text(), QStringLiteral("200"));
        QCOMPARE(field(screen, "budgetField")->text(), QStringLiteral("1000000"));
        QTest::mouseClick(chip(screen, "sizeChip", "key", QStringLiteral("small")), Qt::LeftButton);
        QCOMPARE(field(screen, "guestsField")->text(), QStringLiteral("50"));
        QVERIFY(chip(screen, "sizeChip", "key", QStringLiteral("small"))->isChecked());
        QVERIFY(!chip(screen, "sizeChip", "key", QStringLiteral("medium"))->isChecked());
    }

    // Every size chip shows whole within the page's width, the last one too: the chips wrap.
    void sizeChipsWrapWithinTheWidth() {
        NewScreen *screen = open(QStringLiteral("hindu-wedding"));
        const QList<QPushButton *> chips = screen->findChildren<QPushButton *>(QStringLiteral("sizeChip"));
        QVERIFY(chips.size() >= 3);
        auto *scroll = screen->findChild<QScrollArea *>();
        const auto within = [scroll](const QPushButton *chip) {
            const QRect shown(chip->mapTo(scroll->viewport(), QPoint()), chip->size());
            return chip->isVisibleTo(scroll) && shown.left() >= 0 &&
                   shown.right() < scroll->viewport()->width();
        };
        for (QPushButton *chip : chips)
            QTRY_VERIFY2(within(chip), qPrintable(chip->text()));
    }

    // A ticked programme's box shows a mark on its accent fill; an unticked one shows no fill.
    void tickedProgrammeShowsItsMark() {
        NewScreen *screen = open(QStringLiteral("hindu-wedding"));
        QTest::mouseClick(screen->findChild<QToolButton *>(QStringLiteral("extraSection")), Qt::LeftButton);
        QCheckBox *check = screen->findChildren<QCheckBox *>(QStringLiteral("programme")).value(0);
        QVERIFY(check);
        QTRY_VERIFY(check->isVisible());
        const auto countIn = [check](const QColor &near) {
            QStyleOptionButton option;
            option.initFrom(check);
            const QRect box = check->style()
                                  ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)
                                  .adjusted(4, 4, -4, -4); // inside the border
            const QImage image = check->grab().toImage();
            int count = 0;
            for (int x = box.left(); x <= box.right(); ++x)
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    const QColor c = image.pixelColor(QPointF(x, y).toPoint() * image.devicePixelRatio());
                    count += std::abs(c.red() - near.red()) + std::abs(c.green() - near.green()) +
                                         std::abs(c.blue() - near.blue()) <
                                     60
                                 ? 1
                                 : 0;
                }
            return count;
        };
        QCOMPARE(countIn(colors::accent), 0);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        QVERIFY(check->isChecked());
        QVERIFY(countIn(colors::accent) > 20);
        QVERIFY(countIn(colors::onPrimary) > 4); // the mark
    }

    void pickersSetTheMainDayAndTheGoodDaysStart() {
        NewScreen *screen = open(QStringLiteral("hindu-wedding"));
        auto *day = screen->findChild<QPushButton *>(QStringLiteral("mainDayButton"));
        QCOMPARE(day->text(), QStringLiteral("Pick the day"));
        QTest::mouseClick(day, Qt::LeftButton);
        QCalendarWidget *calendar = picker();
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        calendar->setSelectedDate(QDate(2027, 1, 10));
        QTest::mouseClick(nav->findChild<QPushButton *>(QStringLiteral("pickerOk")), Qt::LeftButton);
        QTRY_COMPARE(day->text(), QStringLiteral("10 Jan 2027"));

        // The good days from a later date: read again with start, the main day stays.
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("goodFromButton")), Qt::LeftButton);
        calendar = picker();
        const QDate today = QDate::currentDate();
        QCOMPARE(calendar->minimumDate(), today);
        QCOMPARE(calendar->selectedDate(), std::max(today, QDate(2026, 11, 2)));
        const QDate from = today.addDays(3);
        calendar->setSelectedDate(from);
        QTest::mouseClick(nav->findChild<QPushButton *>(QStringLiteral("pickerOk")), Qt::LeftButton);
        QTRY_COMPARE(lb->service.requestsTo(kTemplates + "hindu-wedding").size(), 2);
        QCOMPARE(
            lb->service.requestsTo(kTemplates + "hindu-wedding").last().queryValue(QStringLiteral("start")),
            ymd(from));
        QTRY_VERIFY(screen->findChild<QLabel *>(QStringLiteral("goodLine"))->text().contains(dmy(ymd(from))));
        QCOMPARE(day->text(), QStringLiteral("10 Jan 2027"));
    }

    void wayKeyStaysOnePathSegment_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("segment");
        QTest::newRow("slash") << "a/b"
                               << "a%2Fb";
        QTest::newRow("question") << "what?v=1"
                                  << "what%3Fv%3D1";
        QTest::newRow("hash") << "a#b"
                              << "a%23b";
        QTest::newRow("space") << "two words"
                               << "two%20words";
        QTest::newRow("non-ascii") << "café"
                                   << "caf%C3%A9";
    }
    void wayKeyStaysOnePathSegment() {
        QFETCH(QString, key);
        QFETCH(QString, segment);
        lb->service.answer(kTemplates + key, standin::Reply::json(json::object{{"way", {{"name", "Odd"}}}}));
        lb->service.answer(QStringLiteral("/occasions/new/") + key,
                           standin::Reply::json(json::object{{"ok", true}, {"location", "/occasions/101"}}));
        NewScreen *screen = open(key);
        const standin::Request read = lb->service.requestsTo(kTemplates + key).first();
        QCOMPARE(read.rawPath, kTemplates + segment);
        QVERIFY(read.query.isEmpty());
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("makeButton")), Qt::LeftButton);
        QTRY_VERIFY(opened());
        QCOMPARE(opened()->id(), 101);
        QCOMPARE(lb->service.requestsTo(QStringLiteral("/occasions/new/") + key).first().rawPath,
                 QStringLiteral("/occasions/new/") + segment);
        QTRY_VERIFY(!store->loading());
    }

    void failedPostKeepsThePage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << 400 << QByteArray(R"({"error": "This way is closed."})") << false
                                 << "This way is closed.";
        QTest::newRow("no location")
            << 200 << QByteArray(R"({"ok": true, "location": "/occasions/new", "error": "Try later."})")
            << false << "Try later.";
        QTest::newRow("no error") << 200 << QByteArray(R"({"ok": true})") << false << "Something went wrong.";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << false << "Something went wrong.";
        QTest::newRow("dropped") << 0 << QByteArray() << true << kOffline;
    }
    void failedPostKeepsThePage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, shown);
        NewScreen *screen = open(QStringLiteral("griha-pravesh"));
        standin::Failure failure;
        failure.kind = drop ? standin::Failure::Drop : standin::Failure::Answer;
        failure.status = status;
        failure.body = body;
        lb->service.fail(QStringLiteral("/occasions/new/griha-pravesh"), failure);
        auto *make = screen->findChild<QPushButton *>(QStringLiteral("makeButton"));
        QTest::mouseClick(make, Qt::LeftButton);
        QVERIFY(!make->isEnabled());
        QTRY_COMPARE(snackText(*nav), shown);
        QVERIFY(nav->snackBar()->property("bad").toBool());
        QCOMPARE(nav->top(), screen);
        QVERIFY(make->isEnabled());
        QVERIFY(store->queue().empty());
    }

    void serviceRefusalTextIsShownUnchanged() {
        NewScreen *screen = open(QStringLiteral("griha-pravesh"));
        field(screen, "titleField")->clear();
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("makeButton")), Qt::LeftButton);
        QTRY_COMPARE(snackText(*nav), QStringLiteral("Please give the occasion a name."));
        QCOMPARE(nav->top(), screen);
    }

    void leavingWhileThePostRunsOpensNothing() {
        NewScreen *screen = open(QStringLiteral("griha-pravesh"));
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("makeButton")), Qt::LeftButton);
        nav->pop();
        QTRY_VERIFY(!lb->service.requestsTo(QStringLiteral("/api/v1/occasions/home")).isEmpty());
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!nav->snackBar());
    }

    void templateThatCannotBeReadShowsTheOfflineText() {
        standin::Failure failure;
        failure.status = 500;
        lb->service.fail(kTemplates + "hindu-wedding", failure);
        auto *screen = new NewScreen(store, QStringLiteral("hindu-wedding"));
        nav->push(screen);
        auto *error = screen->findChild<QWidget *>(QStringLiteral("newError"));
        QTRY_VERIFY(error->isVisibleTo(screen));
        QVERIFY(error->findChildren<QLabel *>().last()->text() == kOffline);
        QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("spinner"))->isVisibleTo(screen));
        QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("newForm"))->isVisibleTo(screen));
        QVERIFY(screen->title().isEmpty());
    }

private:
    OccasionScreen *opened() const { return qobject_cast<OccasionScreen *>(nav->top()); }

    NewScreen *open(const QString &key) {
        auto *screen = new NewScreen(store, key);
        nav->push(screen);
        [&] { QTRY_VERIFY(screen->findChild<QWidget *>(QStringLiteral("newForm"))->isVisibleTo(screen)); }();
        return screen;
    }

    static QLineEdit *field(NewScreen *screen, const char *name) {
        return screen->findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    static void type(QLineEdit *edit, const QString &text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static QPushButton *chip(NewScreen *screen, const char *name, const char *property,
                             const QString &value) {
        for (QPushButton *b : screen->findChildren<QPushButton *>(QString::fromLatin1(name)))
            if (b->property(property).toString() == value)
                return b;
        return nullptr;
    }

    static void chooseVariant(NewScreen *screen, const QString &key) {
        auto *combo = screen->findChild<QComboBox *>(QStringLiteral("variantChoice"));
        combo->setFocus();
        for (int i = 0; i < combo->count() && combo->currentData().toString() != key; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentData().toString(), key);
    }

    static void tick(NewScreen *screen, const QString &name) {
        for (QCheckBox *check : screen->findChildren<QCheckBox *>(QStringLiteral("programme")))
            if (check->property("name").toString() == name)
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    }

    QCalendarWidget *picker() {
        QCalendarWidget *calendar = nullptr;
        [&] { QTRY_VERIFY((calendar = nav->findChild<QCalendarWidget *>(QStringLiteral("datePicker")))); }();
        return calendar;
    }

    std::unique_ptr<OccasionFixture> fixture;
    Loopback *lb = nullptr;
    EventsStore *store = nullptr;
    Navigator *nav = nullptr;
    QPointer<Page> home;
};

QTEST_MAIN(TestNewScreen)
#include "tst_new_screen.moc"
