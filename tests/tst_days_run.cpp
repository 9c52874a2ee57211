/*
 * Drives the screen that runs a day and the tab that lists the days, and checks both what they
 * draw and what they post. A test builds an occasion document, hold() serves it and loads it into
 * the store, and only then do openRun() or openDays() build the widget and push it on the
 * navigator. A tick shows at once, goes out as a post and is followed by a fresh read of the
 * occasion, which settle() waits for. Widgets are found by object name and by properties such as
 * riteId, date and functionId, so the tests depend on those names as much as on the texts.
 */
#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/days_tab.h"
#include "ui/screens/occasion/step_row.h"
#include "ui/screens/occasion/task_row.h"
#include "ui/screens/run/run_screen.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/progress_row.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tick_box.h"

#include "support/occasion_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 kId = OccasionFixture::kId;
// The id is written out in this path and again in settle(), so both must agree with
// OccasionFixture::kId.
const QString kSteps = QStringLiteral("/occasions/101/step");

// A small occasion: days on the 10th, 11th and 12th and one not set; the 10th has three rites
// (the first done) and a task, the 11th lists an unknown function first, the 12th has no rites.
json::object occasion(const QString &today) {
    // The steps stand out of order (13, 11, 12), so that a correct order proves sorting by seq.
    // Function 99 has a step and a place on the 11th but no entry under functions. Each day's done
    // and total are written by hand and must match the steps: 1 of 3 on the 10th, and 0 of 2 on
    // the 11th with the stray rite counted.
    json::object doc = json::parse(R"({
      "occasion": {"title": "Asha weds Rohan"},
      "next_up": {"late": [], "soon": [], "later": [], "done": 0, "total": 1},
      "money": {}, "phases": [],
      "days": [
        {"date": "2026-11-10", "is_today": false, "done": 1, "total": 3, "functions": [1], "tasks": [501]},
        {"date": "2026-11-11", "is_today": true, "done": 0, "total": 2, "functions": [99, 2], "tasks": []},
        {"date": "2026-11-12", "is_today": false, "done": 0, "total": 0, "functions": [3], "tasks": []},
        {"date": null, "is_today": false, "done": 0, "total": 1, "functions": [4], "tasks": []}
      ],
      "functions": [
        {"id": 1, "name": "Haldi", "at_time": "10:00", "venue": "Home terrace"},
        {"id": 2, "name": "Mehendi", "at_time": null, "venue": null},
        {"id": 3, "name": "Sangeet", "at_time": "19:00", "venue": null},
        {"id": 4, "name": "Griha Lakshmi welcome", "at_time": null, "venue": null}
      ],
      "steps": [
        {"id": 13, "function_id": 1, "seq": 3, "at_time": null, "text": "Bath and change", "who": null, "notes": null, "done": false},
        {"id": 11, "function_id": 1, "seq": 1, "at_time": "10:00", "text": "Ganesh puja", "who": null, "notes": null, "done": true},
        {"id": 12, "function_id": 1, "seq": 2, "at_time": "10:20", "text": "Haldi application", "who": "Mummy", "notes": "Elders first", "done": false},
        {"id": 21, "function_id": 2, "seq": 1, "at_time": null, "text": "Mehendi for the bride", "who": null, "notes": null, "done": false},
        {"id": 991, "function_id": 99, "seq": 1, "at_time": "09:00", "text": "Stray rite", "who": null, "notes": null, "done": false},
        {"id": 41, "function_id": 4, "seq": 1, "at_time": null, "text": "Welcome at the door", "who": null, "notes": null, "done": false}
      ],
      "tasks": [
        {"id": 501, "text": "Buy flowers", "done": false, "skipped": false, "due": "2026-11-10", "who": null, "link": null, "notes": null}
      ],
      "items": [
        {"id": 1, "item": "Tent", "qty": 1, "got": false, "function": "Haldi", "cat": "Tent & chairs", "who": "Raju"},
        {"id": 2, "item": "Turmeric", "qty": "200 g", "got": false, "function": "Haldi", "cat": null, "who": null},
        {"id": 3, "item": "Chairs", "qty": null, "got": false, "function": "Haldi", "cat": "Tent & chairs", "who": null},
        {"id": 4, "item": "Lights", "qty": 10, "got": false, "function": "Sangeet", "cat": "Lights", "who": null}
      ]
    })")
                           .as_object();
    // The chips of the run screen take their Today mark from this value. The is_today flags above
    // are fixed on the 11th whatever is passed, so with 2026-11-20 no chip may be marked.
    doc["today"] = jsontext::jstr(today);
    return doc;
}

// Searches all descendants and gives null when none fits, so a caller that uses the result at once
// presumes that the widget exists. Names repeat from panel to panel and card to card; pass the
// narrowest widget that holds the one meant.
template <typename W>
W *named(const QWidget *in, const char *name) {
    return in->findChild<W *>(QString::fromLatin1(name));
}

QString textOf(const QWidget *in, const char *name) {
    return named<QLabel>(in, name)->text();
}

// Tells apart widgets that share an object name. QVariant compares numbers across integer types,
// so a rite can be looked up with a plain 12 although its id is read as a 64-bit number.
template <typename W>
QList<W *> withProperty(const QWidget *in, const char *name, const char *property, const QVariant &value) {
    QList<W *> out;
    for (W *w : in->findChildren<W *>(QString::fromLatin1(name)))
        if (w->property(property) == value)
            out << w;
    return out;
}

// A double click as widgets receive it: press, release, double click, release.
void doubleClick(QWidget *widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace

class TestDaysRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, when QTEST_MAIN has already made the application that qApp
    // refers to.
    void initTestCase() { installHudTheme(*qApp); }

    // Runs before every test and every table row, so request counts start afresh each time. The
    // raw pointers are borrowed from the fixture and dangle once cleanup() has reset it, until the
    // next init() sets them again.
    void init() {
        fixture = std::make_unique<OccasionFixture>();
        lb = &fixture->lb;
        store = fixture->store.get();
        nav = fixture->nav.get();
    }
    void cleanup() { fixture.reset(); }

    // The rows spell out the order of choice: the day asked for if it is one of the dated days,
    // else the first day from today on, else the last day. With today the 20th nothing lies ahead,
    // so the 12th is shown; the 15th is no day of the occasion, so today's 11th wins.
    void showsTheChosenDayOrTheFirstFromToday_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("shown");
        QTest::newRow("today is a day") << "2026-11-11"
                                        << ""
                                        << "2026-11-11";
        QTest::newRow("after the last day") << "2026-11-20"
                                            << ""
                                            << "2026-11-12";
        QTest::newRow("before the first day") << "2026-11-01"
                                              << ""
                                              << "2026-11-10";
        QTest::newRow("opened on a day") << "2026-11-11"
                                         << "2026-11-12"
                                         << "2026-11-12";
        QTest::newRow("opened on no day") << "2026-11-11"
                                          << "2026-11-15"
                                          << "2026-11-11";
    }
    void showsTheChosenDayOrTheFirstFromToday() {
        QFETCH(QString, today);
        QFETCH(QString, opened);
        QFETCH(QString, shown);
        // The table writes "no day asked for" as an empty text, while the screen expects nullopt
        // for it.
        RunScreen *run = openRun(occasion(today), opened.isEmpty() ? std::nullopt : std::optional(opened));
        QCOMPARE(run->title(), QStringLiteral("▶️ Run the day"));
        const auto chips = run->findChildren<QPushButton *>(QStringLiteral("dayChip"));
        QCOMPARE(chips.size(), 3); // the day not set yet has no chip
        // Every chip is compared, so exactly one may be checked. The check and the Today mark are
        // independent: opened on the 12th with today the 11th, they fall on different chips.
        for (QPushButton *chip : chips) {
            const QString date = chip->property("date").toString();
            QCOMPARE(chip->isChecked(), date == shown);
            QCOMPARE(chip->text().endsWith(QStringLiteral(" · Today")), date == today);
        }
        QCOMPARE(
            withProperty<QPushButton>(run, "dayChip", "date", QStringLiteral("2026-11-11")).first()->text(),
            today == QLatin1String("2026-11-11") ? QStringLiteral("11 Nov · Today")
                                                 : QStringLiteral("11 Nov"));
    }

    // Of the rites 11, 12 and 13, the first is done, so 12 is the one to do now and 13 comes next.
    // Rite 13 has no time, and its heading shows none.
    void nowNextAndTheCountFollowThePendingRites() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-10")));
        QCOMPARE(textOf(run, "runTitle"), QStringLiteral("Asha weds Rohan"));
        QCOMPARE(textOf(run, "runCount"), QStringLiteral("1/3 done"));
        QCOMPARE(named<ProgressRow>(run, "runProgress")->value(), 1.0 / 3);
        QCOMPARE(textOf(run, "nowHead"), QStringLiteral("NOW · HALDI · 10:20"));
        QCOMPARE(textOf(run, "nowText"), QStringLiteral("Haldi application"));
        QCOMPARE(textOf(run, "nowWho"), QStringLiteral("👤 Mummy"));
        QCOMPARE(textOf(run, "nowNotes"), QStringLiteral("📝 Elders first"));
        QCOMPARE(textOf(run, "nextHead"), QStringLiteral("Next · Haldi"));
        QCOMPARE(textOf(run, "nextText"), QStringLiteral("Bath and change"));
        // isVisibleTo asks whether the widget would show if the given ancestor did, so the answer
        // does not depend on the window being on screen.
        QVERIFY(!named<QWidget>(run, "allDone")->isVisibleTo(run));
        // The lines in programme order, the one to do now marked.
        QList<qint64> order;
        // findChildren follows the order in which children were added to their parents, so this
        // checks that the lines are built in programme order.
        for (QWidget *line : run->findChildren<QWidget *>(QStringLiteral("riteLine")))
            order << line->property("riteId").toLongLong();
        QCOMPARE(order, (QList<qint64>{11, 12, 13}));
        QVERIFY(withProperty<QWidget>(run, "riteLine", "riteId", 12).first()->property("now").toBool());
        QCOMPARE(named<QWidget>(run, "runFunction")->findChild<SectionCard *>()->title(),
                 QStringLiteral("🪔 Haldi · 📍 Home terrace"));
        QVERIFY(named<SectionCard>(run, "runTasks")->isVisibleTo(run));
        QVERIFY(named<TaskRow>(run, "taskRow_501"));
    }

    // The cards of the functions, made before the screen is pushed, keep their inner spacing:
    // the title sits inside the card, clear of its top border.
    void functionCardTitlesSitInsideTheirCards() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-10")));
        // Positions mean nothing until the layout has run, so the window has to be exposed before
        // any title's y is read.
        QVERIFY(QTest::qWaitForWindowExposed(run->window()));
        const QList<SectionCard *> cards = run->findChildren<SectionCard *>();
        QVERIFY(!cards.isEmpty());
        for (SectionCard *card : cards) {
            QCOMPARE(card->contentsMargins(), QMargins(16, 14, 16, 16));
            // The 14 is the card's top margin, in the order left, top, right, bottom. The check is
            // retried because a layout may settle only after further events.
            QTRY_VERIFY(card->findChild<QWidget *>(QStringLiteral("sectionTitle"))->y() >= 14);
        }
    }

    // The first click ticks rite 12, and the button then stands for rite 13. The rest of the
    // double click lands on that same button and must not tick 13 as well.
    void doubleClickTicksOneRite() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-10")));
        doubleClick(named<QPushButton>(run, "nowDone"));
        QCOMPARE(textOf(run, "nowText"), QStringLiteral("Bath and change")); // at once, before the answer
        QTRY_COMPARE(lb->service.requestsTo(kSteps).size(), 1);
        const Fields expected{{"act", "toggle"}, {"sid", "12"}, {"back", "days"}};
        const standin::Request post = lb->service.requestsTo(kSteps).first();
        QCOMPARE(Fields(post.fields.begin(), post.fields.end()), expected);
        // By now a second tick would have been posted and read back, and the count would say 3/3
        // instead of 2/3.
        settle();
        QCOMPARE(textOf(run, "runCount"), QStringLiteral("2/3 done"));
        // Rite 13 is the only one pending and fills the now card, which leaves nothing for the
        // next card.
        QVERIFY(!named<QWidget>(run, "nextCard")->isVisibleTo(run));

        // A double click on a line (away from its box) ticks that rite once as well.
        QWidget *line = withProperty<QWidget>(run, "riteLine", "riteId", 13).first();
        doubleClick(line, QPoint(line->width() - 10, line->height() / 2));
        QTRY_VERIFY(named<QWidget>(run, "allDone")->isVisibleTo(run));
        QVERIFY(!named<QWidget>(run, "nowCard")->isVisibleTo(run));
        QTRY_COMPARE(lb->service.requestsTo(kSteps).size(), 2);
        QCOMPARE(lb->service.requestsTo(kSteps).last().field(QStringLiteral("sid")), QStringLiteral("13"));
        settle();
        // Asked again after settling, because QTRY_COMPARE above is content as soon as the count
        // reaches 2 and would miss a third post that came later.
        QCOMPARE(lb->service.requestsTo(kSteps).size(), 2);
        QCOMPARE(textOf(run, "runCount"), QStringLiteral("3/3 done"));
    }

    // Rites of a function that has no entry still count and can be the one to do now, so the total
    // is 2. Their function name is empty, which leaves two spaces between the dots of the heading.
    // Only function 2 gets a card.
    void unknownFunctionCountsWithoutACard() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-11")));
        QCOMPARE(textOf(run, "runCount"), QStringLiteral("0/2 done"));
        QCOMPARE(textOf(run, "nowHead"), QStringLiteral("NOW ·  · 09:00"));
        QCOMPARE(textOf(run, "nowText"), QStringLiteral("Stray rite"));
        QCOMPARE(textOf(run, "nextText"), QStringLiteral("Mehendi for the bride"));
        const auto cards = run->findChildren<QWidget *>(QStringLiteral("runFunction"));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->property("functionId").toLongLong(), 2);
    }

    // With no rites the share done would be 0 divided by 0, so the bar must be given a plain 0. A
    // day without rites is not a finished day either: the all-done notice stays hidden along with
    // both cards.
    void dayWithoutRitesShowsNeitherCard() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-12")));
        QCOMPARE(textOf(run, "runCount"), QStringLiteral("0/0 done"));
        QCOMPARE(named<ProgressRow>(run, "runProgress")->value(), 0.0);
        for (const char *name : {"nowCard", "nextCard", "allDone", "runTasks"})
            QVERIFY2(!named<QWidget>(run, name)->isVisibleTo(run), name);
    }

    // No day is asked for, so the screen opens on today's 12th. The click has to move three things
    // together: date(), the rite shown and the checked chip, with the old chip released.
    void choosingAChipShowsThatDay() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-12")));
        QTest::mouseClick(
            withProperty<QPushButton>(run, "dayChip", "date", QStringLiteral("2026-11-10")).first(),
            Qt::LeftButton);
        QCOMPARE(run->date(), std::optional<QString>(QStringLiteral("2026-11-10")));
        QCOMPARE(textOf(run, "nowText"), QStringLiteral("Haldi application"));
        QVERIFY(withProperty<QPushButton>(run, "dayChip", "date", QStringLiteral("2026-11-10"))
                    .first()
                    ->isChecked());
        QVERIFY(!withProperty<QPushButton>(run, "dayChip", "date", QStringLiteral("2026-11-12"))
                     .first()
                     ->isChecked());
    }

    void addsARiteToAFunction() {
        RunScreen *run = openRun(occasion(QStringLiteral("2026-11-10")));
        QTest::mouseClick(named<QPushButton>(named<QWidget>(run, "runFunction"), "addRite"), Qt::LeftButton);
        QLineEdit *text = nullptr;
        // The form is searched from the navigator because it opens outside the run screen, and it
        // may take a moment to appear. The assignment sits inside the retried condition, so text
        // is set by the try that succeeds; the inner parentheses mark it as intended.
        QTRY_VERIFY((text = nav->findChild<QLineEdit *>(QStringLiteral("formField_text"))));
        QTest::keyClicks(text, QStringLiteral("Aarti"));
        QTest::mouseClick(nav->findChild<QPushButton *>(QStringLiteral("formSave")), Qt::LeftButton);
        QTRY_COMPARE(lb->service.requestsTo(kSteps).size(), 1);
        const standin::Request post = lb->service.requestsTo(kSteps).first();
        QCOMPARE(post.field(QStringLiteral("act")), QStringLiteral("add"));
        // The id comes from the card whose button was pressed, here Haldi.
        QCOMPARE(post.field(QStringLiteral("function_id")), QStringLiteral("1"));
        QCOMPARE(post.field(QStringLiteral("back")), QStringLiteral("days"));
        QCOMPARE(post.field(QStringLiteral("text")), QStringLiteral("Aarti"));
        // The 10th starts with three rites, so the fourth line is the new one.
        QTRY_COMPARE(run->findChildren<QWidget *>(QStringLiteral("riteLine")).size(), 4);
        // Lets the read that follows the post finish before cleanup() takes the fixture away.
        settle();
    }

    // Two different empty states: nothing loaded yet, which shows a spinner, and a loaded occasion
    // whose days all lack a date, which shows a text.
    void withoutDatedDaysOrACopyThereIsAWayBack() {
        // No copy of the occasion yet: a spinner, and the app bar with its back button.
        auto *waiting = new RunScreen(store, 12345);
        // Nothing was loaded under this id, so the store has no copy to draw from. The back button
        // is looked up from the parent because the app bar is not inside the screen itself.
        nav->push(waiting);
        QVERIFY(named<QWidget>(waiting, "spinner")->isVisibleTo(waiting));
        QVERIFY(waiting->showsAppBar());
        QVERIFY(waiting->parentWidget()->findChild<QToolButton *>(QStringLiteral("navBack"))->isVisible());

        json::object doc = occasion(QStringLiteral("2026-11-10"));
        for (auto &day : doc["days"].as_array())
            day.as_object()["date"] = nullptr;
        RunScreen *run = openRun(std::move(doc));
        // The title drops its play sign when there is no day to run.
        QCOMPARE(run->title(), QStringLiteral("Run the day"));
        QCOMPARE(named<EmptyState>(run, "runEmpty")->text(),
                 QStringLiteral("No functions with a date yet. Set the day and the functions first."));
        QVERIFY(!named<QWidget>(run, "runDay")->isVisibleTo(run));
    }

    void daysTabDrawsEveryDay() {
        DaysTab *tab = openDays(occasion(QStringLiteral("2026-11-11")));
        QVERIFY(!named<QWidget>(tab, "daysEmpty")->isVisibleTo(tab));
        const auto panels = tab->findChildren<HudPanel *>(QStringLiteral("dayPanel"));
        QCOMPARE(panels.size(), 4);
        QCOMPARE(textOf(panels[0], "dayHead"), QStringLiteral("🗓️ 10 Nov 2026"));
        QCOMPARE(textOf(panels[0], "dayCount").trimmed(), QStringLiteral("1/3 rites done"));
        QCOMPARE(textOf(panels[3], "dayHead"), QStringLiteral("🗓️ Day not set yet"));
        // The tab shows all four days, but the one without a date has no run button, just as it
        // has no chip on the run screen.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(named<QWidget>(panels[i], "runDay")->isVisibleTo(tab), i < 3);
        QCOMPARE(named<QToolButton>(panels[0], "runDay")->toolTip(), QStringLiteral("Run this day"));
        // Today's panel glows brighter, tinted with the accent.
        QCOMPARE(panels[1]->strength(), 0.6);
        QCOMPARE(panels[1]->tint(), std::optional(colors::accent));
        QCOMPARE(panels[0]->strength(), 0.2);
        QVERIFY(!panels[0]->tint());

        // The 10th: Haldi with its rites in order, its men and material only, and its task.
        QCOMPARE(textOf(panels[0], "dayFunction"), QStringLiteral("🪔 Haldi · 10:00"));
        // Of Haldi's three items the turmeric, which has no cat, is left out. The tent shows
        // quantity and person, while the chairs, which have neither, show the name alone. The
        // lights belong to Sangeet and appear on the 12th.
        QCOMPARE(textOf(panels[0], "dayArrangements"), QStringLiteral("🧰 Tent 1 (Raju); Chairs"));
        QList<qint64> rites;
        for (StepRow *row : panels[0]->findChildren<StepRow *>()) {
            rites << row->stepId();
            // This value goes out as the back field of the row's post, which the next test reads
            // on the service's side.
            QCOMPARE(row->back(), QStringLiteral("days"));
        }
        QCOMPARE(rites, (QList<qint64>{11, 12, 13}));
        QVERIFY(named<TaskRow>(panels[0], "taskRow_501"));
        QVERIFY(named<QWidget>(panels[0], "dayTasksHead")->isVisibleTo(tab));
        QVERIFY(!named<QWidget>(panels[1], "dayTasksHead")->isVisibleTo(tab));
        // The 11th lists an unknown function: only Mehendi is shown; the 12th's Sangeet has
        // its own men and material, and no rites.
        const auto blocks = panels[1]->findChildren<QWidget *>(QStringLiteral("dayFunctionBlock"));
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first()->property("functionId").toLongLong(), 2);
        QVERIFY(!named<QWidget>(blocks.first(), "dayArrangements")->isVisibleTo(tab));
        // Sangeet has no rites, yet its men and material are still drawn.
        QCOMPARE(textOf(panels[2], "dayArrangements"), QStringLiteral("🧰 Lights 10"));
    }

    void daysTabTicksInPlaceAndRunsADay() {
        DaysTab *tab = openDays(occasion(QStringLiteral("2026-11-11")));
        // QPointer turns null if the row is deleted. The comparison after settling therefore shows
        // that the redraws kept the same widget and did not build a new one with the same name.
        QPointer<StepRow> row = named<StepRow>(tab, "stepRow_13");
        QTest::mouseClick(named<TickBox>(row, "stepTick"), Qt::LeftButton);
        QTRY_COMPARE(lb->service.requestsTo(kSteps).size(), 1);
        QCOMPARE(lb->service.requestsTo(kSteps).first().field(QStringLiteral("back")),
                 QStringLiteral("days"));
        // The tab is redrawn on each notice of the store, so the checks below see the state after
        // the service's copy came back.
        settle();
        QCOMPARE(named<StepRow>(tab, "stepRow_13"), row.data());
        QVERIFY(named<TickBox>(row, "stepTick")->value());
        QCOMPARE(
            textOf(tab->findChildren<HudPanel *>(QStringLiteral("dayPanel")).first(), "dayCount").trimmed(),
            QStringLiteral("2/3 rites done"));

        const auto panels = tab->findChildren<HudPanel *>(QStringLiteral("dayPanel"));
        // The third panel is the 12th while today is the 11th, so the checked chip proves that the
        // button passes its own day and does not leave the choice to the screen.
        QTest::mouseClick(named<QToolButton>(panels[2], "runDay"), Qt::LeftButton);
        auto *run = qobject_cast<RunScreen *>(nav->top());
        QVERIFY(run);
        QCOMPARE(run->occasionId(), kId);
        QVERIFY(withProperty<QPushButton>(run, "dayChip", "date", QStringLiteral("2026-11-12"))
                    .first()
                    ->isChecked());
    }

    // The tab counts as empty only when there are no days at all; a day without a date still gets
    // a panel.
    void daysTabWithoutDays() {
        json::object doc = occasion(QStringLiteral("2026-11-11"));
        doc["days"] = json::array();
        DaysTab *tab = openDays(std::move(doc));
        QVERIFY(named<QWidget>(tab, "daysEmpty")->isVisibleTo(tab));
        QCOMPARE(named<EmptyState>(tab, "daysEmpty")->text(),
                 QStringLiteral("No functions yet — add them in Functions."));
        QVERIFY(!named<QWidget>(tab, "daysNote")->isVisibleTo(tab));
        QVERIFY(tab->findChildren<HudPanel *>(QStringLiteral("dayPanel")).isEmpty());
    }

private:
    // The document is put in place first because the load reads it from the service. This load is
    // the one read that settle() allows for beyond those caused by posts, so call it once per
    // test.
    void hold(json::object doc) {
        fixture->served() = std::move(doc);
        QVERIFY(await(store->loadOccasion(kId)));
    }

    // Loads before it builds the screen, so the store already has its copy when the checks start
    // right after the push. Without a date the screen chooses the day itself.
    RunScreen *openRun(json::object doc, std::optional<QString> date = std::nullopt) {
        hold(std::move(doc));
        auto *run = new RunScreen(store, kId, std::move(date));
        nav->push(run);
        return run;
    }

    // The tab on a page, drawn again on every notice of the store as the occasion screen does.
    DaysTab *openDays(json::object doc) {
        hold(std::move(doc));
        auto *page = new Page;
        auto *tab = new DaysTab(page);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(tab);
        // Asks the store for its copy each time and does nothing if there is none, because a
        // pointer kept from an earlier draw could be out of date after a reload.
        const auto draw = [this, tab] {
            if (const json::object *held = store->occasion(kId))
                tab->draw(Occ(*held, kId, store));
        };
        // With tab as the context object the connection ends when the tab is destroyed. The direct
        // call that follows is needed because hold() loaded the occasion before this connection
        // existed.
        connect(store, &EventsStore::occasionChanged, tab, draw);
        draw();
        nav->push(page);
        return tab;
    }

    // Waits until the store has read the occasion again after every action and holds the
    // service's copy.
    void settle() {
        const auto reads = [this] {
            return lb->service.requestsTo(QStringLiteral("/api/v1/occasions/101")).size();
        };
        // One read from hold() and one after each post: after two ticks that makes three. A test
        // that loads the occasion again by other means would upset this sum.
        QTRY_COMPARE(reads(), 1 + lb->service.requestsTo(kSteps).size());
        // The service counts a read when the request arrives, before the store has taken in the
        // answer, so the copies are compared as well. The null check comes first because the next
        // part dereferences the pointer.
        QTRY_VERIFY(store->occasion(kId) && *store->occasion(kId) == *lb->service.occasion(kId));
    }

    // Owns the service, the store and the navigator that the raw pointers below refer to.
    std::unique_ptr<OccasionFixture> fixture;
    Loopback *lb = nullptr;
    EventsStore *store = nullptr;
    Navigator *nav = nullptr;
};

// Widgets need a full QApplication, which this macro creates before the test object runs.
QTEST_MAIN(TestDaysRun)
#include "tst_days_run.moc"
