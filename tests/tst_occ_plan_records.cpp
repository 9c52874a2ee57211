/*
 * Feeds JSON text to the readers of a plan and compares the structs they build with expected
 * values, under Qt Test. A slot ending in _data fills a table of rows and the slot of the same
 * name runs once per row: it parses the text with obj(), calls the reader, through readRow() for
 * the single-row readers, and compares whole values. An empty optional as the expected value means
 * that the row is refused. Slots without a table build their documents in place and check what the
 * list readers add: order, filtering and leaving out rows that do not read. The slots share no
 * state, so each can run alone and in any order.
 */
#include "core/occ/arrange_section.h"
#include "core/occ/day.h"
#include "core/occ/home_section.h"
#include "core/occ/item_line.h"
#include "core/occ/next_up.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_details.h"
#include "core/occ/occasion_function.h"
#include "core/occ/plan_template.h"
#include "core/occ/stage.h"
#include "core/occ/step.h"
#include "core/occ/task.h"
#include "core/util/read_rows.h"

#include <QTest>

#include <optional>

// QTest::addColumn<T>() and QFETCH pass values through Qt's metatype system, so a type used as a
// column has to be declared here, outside any namespace and ahead of the class. A new reader whose
// result goes into a table needs its own line.
Q_DECLARE_METATYPE(std::optional<Task>)
Q_DECLARE_METATYPE(std::optional<Step>)
Q_DECLARE_METATYPE(std::optional<Stage>)
Q_DECLARE_METATYPE(std::optional<Function>)
Q_DECLARE_METATYPE(std::optional<ItemLine>)
Q_DECLARE_METATYPE(std::optional<Day>)
Q_DECLARE_METATYPE(std::optional<HomeOccasion>)
Q_DECLARE_METATYPE(std::optional<Festival>)
Q_DECLARE_METATYPE(std::optional<WayGroup>)
Q_DECLARE_METATYPE(OccasionDetails)
Q_DECLARE_METATYPE(NextUp)
Q_DECLARE_METATYPE(std::optional<PlanTemplate>)

namespace {

// The outermost JSON value has to be an object; a row written as a bare list or number would fail
// here before it reaches a reader. The object is returned by value, so it does not depend on the
// parsed temporary.
json::object obj(const char *text) {
    return json::parse(text).as_object();
}

} // namespace

// Each reader of the plan's rows: a full row, a row without its optional fields, a value of the
// wrong type that leaves the row out, and the rules the reader applies.
class TestOccPlanRecords : public QObject {
    Q_OBJECT

private slots:
    // Lateness is not a member of the row: readTask() works it out from due, done, skipped and
    // today, which is why today is a column of its own.
    void task_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("today");
        QTest::addColumn<std::optional<Task>>("expected");

        const QString today = QStringLiteral("2026-11-02");
        // The positional values after the text are done, skipped and late, then due, who, link and
        // notes. Swapping two of the flags would still compile, so keep to the order of the
        // struct.
        QTest::newRow("full") << QByteArray(R"({"id": 7, "text": "Book the band", "done": true,
            "skipped": false, "due": "2026-11-20", "who": "Ravi", "link": "/tools/band", "notes": "Ask twice"})")
                              << today
                              << std::optional(Task{7, "Book the band", true, false, false, "2026-11-20",
                                                    "Ravi", "/tools/band", "Ask twice"});
        // A null who gives the same Task as a missing one: the members not named here keep their
        // defaults on both sides of the comparison.
        QTest::newRow("optional fields missing or null")
            << QByteArray(R"({"id": 8, "text": "Call the priest", "who": null})") << today
            << std::optional(Task{8, "Call the priest"});
        // One day is enough: 2026-11-01 against today's 2026-11-02 sets late. The next row has
        // both days equal and stays false, so the comparison is strict.
        QTest::newRow("due before today is late")
            << QByteArray(R"({"id": 9, "text": "t", "due": "2026-11-01"})") << today
            << std::optional(Task{.id = 9, .text = "t", .late = true, .due = "2026-11-01"});
        QTest::newRow("due today is not late")
            << QByteArray(R"({"id": 9, "text": "t", "due": "2026-11-02"})") << today
            << std::optional(Task{.id = 9, .text = "t", .due = "2026-11-02"});
        // The due day is more than a month before today, so only the done flag keeps late false;
        // the next row does the same with skipped.
        QTest::newRow("done is never late")
            << QByteArray(R"({"id": 9, "text": "t", "done": true, "due": "2026-10-01"})") << today
            << std::optional(Task{.id = 9, .text = "t", .done = true, .due = "2026-10-01"});
        QTest::newRow("skipped is never late")
            << QByteArray(R"({"id": 9, "text": "t", "skipped": true, "due": "2026-10-01"})") << today
            << std::optional(Task{.id = 9, .text = "t", .skipped = true, .due = "2026-10-01"});
        QTest::newRow("no day of the service: nothing is late")
            << QByteArray(R"({"id": 9, "text": "t", "due": "2026-10-01"})") << QString()
            << std::optional(Task{.id = 9, .text = "t", .due = "2026-10-01"});
        // A due text is not checked for being a date: "soon" is kept as it came and the row still
        // reads.
        QTest::newRow("a due that is no day is not late")
            << QByteArray(R"({"id": 9, "text": "t", "due": "soon"})") << today
            << std::optional(Task{.id = 9, .text = "t", .due = "soon"});
        // Flags are lenient where texts and ids are strict: 1 and "yes" both become false and the
        // task is kept.
        QTest::newRow("a flag of another type is false")
            << QByteArray(R"({"id": 9, "text": "t", "done": 1, "skipped": "yes"})") << today
            << std::optional(Task{.id = 9, .text = "t"});
        QTest::newRow("text of the wrong type")
            << QByteArray(R"({"id": 9, "text": 5})") << today << std::optional<Task>();
        QTest::newRow("id of the wrong type")
            << QByteArray(R"({"id": "9", "text": "t"})") << today << std::optional<Task>();
        // An optional member may be missing or null, but a value of another type refuses the whole
        // task rather than dropping just that member.
        QTest::newRow("due of the wrong type")
            << QByteArray(R"({"id": 9, "text": "t", "due": 3})") << today << std::optional<Task>();
    }

    void task() {
        QFETCH(QByteArray, row);
        QFETCH(QString, today);
        QFETCH(std::optional<Task>, expected);
        // readRow() hands its reader the row alone, so the lambda supplies today as the second
        // argument. The capture by reference holds because the lambda is used only within this
        // slot.
        const auto read = [&today](const json::object &r) { return readTask(r, today); };
        // QVERIFY reports the text of the condition and not the two values, so on a failure the
        // name of the data row is what tells which case broke.
        QVERIFY(readRow(obj(row.constData()), read, "task") == expected);
    }

    // The full row carries seq 2, yet the expected Step has no value for it: the order matters
    // only when readSteps() sorts a list.
    void step_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Step>>("expected");

        QTest::newRow("full") << QByteArray(R"({"id": 3, "function_id": 12, "seq": 2, "text": "Ganesh puja",
            "done": true, "at_time": "07:30", "who": "Pandit ji", "notes": "Bring flowers"})")
                              << std::optional(
                                     Step{3, 12, "Ganesh puja", true, "07:30", "Pandit ji", "Bring flowers"});
        // function_id may be missing too; the Step then holds the default value of that field.
        QTest::newRow("optional fields missing or null")
            << QByteArray(R"({"id": 4, "text": "Haldi", "at_time": null})")
            << std::optional(Step{.id = 4, .text = "Haldi"});
        QTest::newRow("time of the wrong type")
            << QByteArray(R"({"id": 4, "text": "Haldi", "at_time": 730})") << std::optional<Step>();
        // The id of the function is optional but not converted: the text "12" refuses the step,
        // where the number 12 in the full row is accepted.
        QTest::newRow("function of the wrong type")
            << QByteArray(R"({"id": 4, "function_id": "12", "text": "Haldi"})") << std::optional<Step>();
    }

    void step() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Step>, expected);
        QVERIFY(readRow(obj(row.constData()), readStep, "rite") == expected);
    }

    // The last two columns hold the expected answers of isComplete() and hasTasksToDo() for the
    // stage that was read.
    void stage_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Stage>>("expected");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("toDo");

        // One done out of the two listed tasks: not complete, and something is left to do. The
        // next row has two of two and turns both answers round.
        QTest::newRow("full") << QByteArray(R"({"name": "Before the wedding", "done": 1, "tasks": [4, 5]})")
                              << std::optional(Stage{"Before the wedding", 1, {4, 5}}) << false << true;
        QTest::newRow("all done") << QByteArray(R"({"name": "Invitations", "done": 2, "tasks": [6, 7]})")
                                  << std::optional(Stage{"Invitations", 2, {6, 7}}) << true << false;
        // Both members default, to 0 and an empty list, and 0 done of 0 tasks counts as complete.
        QTest::newRow("no tasks, nothing done")
            << QByteArray(R"({"name": "Later"})") << std::optional(Stage{"Later", 0, {}}) << true << false;
        // With 3 done and 1 listed both answers are false, so neither can be written as the
        // negation of the other: complete needs equal counts, and work to do needs fewer done than
        // listed.
        QTest::newRow("more done than listed: nothing to do")
            << QByteArray(R"({"name": "Odd", "done": 3, "tasks": [1]})")
            << std::optional(Stage{"Odd", 3, {1}}) << false << false;
        // No stage comes back from this row or the next, so their two flags only fill the columns
        // and are not compared.
        QTest::newRow("done of the wrong type")
            << QByteArray(R"({"name": "Later", "done": "1", "tasks": []})") << std::optional<Stage>() << false
            << false;
        QTest::newRow("name of the wrong type")
            << QByteArray(R"({"name": 1, "tasks": []})") << std::optional<Stage>() << false << false;
    }

    void stage() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Stage>, expected);
        QFETCH(bool, complete);
        QFETCH(bool, toDo);
        const std::optional<Stage> read = readRow(obj(row.constData()), readStage, "stage");
        QVERIFY(read == expected);
        // A refused row has no stage to ask, and calling through an empty optional would be
        // undefined behaviour.
        if (read) {
            QCOMPARE(read->isComplete(), complete);
            QCOMPARE(read->hasTasksToDo(), toDo);
        }
    }

    // The tasks for a list of ids keep the list's order; unknown ids and rows that do not read are
    // left out, and lateness is judged against the document's day.
    void tasksOfADocument() {
        const json::object doc = obj(R"({"today": "2026-11-02", "tasks": [
            {"id": 1, "text": "a", "due": "2026-11-01"}, {"id": 2, "text": 2}, {"id": 3, "text": "c"}]})");
        // Of the ids asked for, 3 reads, 99 is not in the document, 2 has a number as its text and
        // 1 reads, which leaves 3 and then 1 although the document lists 1 first. Task 1 was due
        // the day before the document's today, so it is late.
        const std::vector<Task> tasks = readTasks(Occ(doc, 5, nullptr), {3, 99, 2, 1});
        QCOMPARE(tasks.size(), size_t(2));
        QCOMPARE(tasks[0].id, 3);
        QCOMPARE(tasks[1].id, 1);
        QVERIFY(tasks[1].late);
        // A tasks member that is an object and not a list gives an empty result, even though an id
        // inside it matches.
        const json::object noList = obj(R"({"tasks": {"id": 1}})");
        QVERIFY(readTasks(Occ(noList, 5, nullptr), {1}).empty());
    }

    // The rites of a function come in their seq order; rows that do not read are left out.
    void stepsOfAFunction() {
        // Ids 1, 3 and 4 belong to function 7 with seq 3, 1 and 2; id 4 drops out for its numeric
        // text and id 2 for its other function. Sorting the rest by seq gives 3 and then 1, the
        // reverse of the document's order.
        const json::object doc = obj(R"({"steps": [
            {"id": 1, "function_id": 7, "seq": 3, "text": "c"}, {"id": 2, "function_id": 8, "seq": 1, "text": "x"},
            {"id": 3, "function_id": 7, "seq": 1, "text": "a"}, {"id": 4, "function_id": 7, "seq": 2, "text": 4}]})");
        const std::vector<Step> steps = readSteps(Occ(doc, 5, nullptr), 7);
        QCOMPARE(steps.size(), size_t(2));
        QCOMPARE(steps[0].id, 3);
        QCOMPARE(steps[1].id, 1);
    }

    void function_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Function>>("expected");

        // In the raw literal \n stays a backslash and an n, which JSON turns into a line break; a
        // real line break inside a JSON string would not parse. The expected value is an ordinary
        // literal, so there the same two characters are the line break itself.
        QTest::newRow("full") << QByteArray(R"({"id": 12, "name": "Haldi", "on_date": "2026-12-01",
            "at_time": "10:00", "venue": "Home", "participants": "Bride; Groom", "steps": "Puja\nHaldi",
            "notes": "Yellow clothes"})")
                              << std::optional(Function{12, "Haldi", "2026-12-01", "10:00", "Home",
                                                        "Bride; Groom", "Puja\nHaldi", "Yellow clothes"});
        QTest::newRow("optional fields missing or null")
            << QByteArray(R"({"id": 13, "name": "Sangeet", "steps": null, "venue": null})")
            << std::optional(Function{.id = 13, .name = "Sangeet"});
        QTest::newRow("day of the wrong type")
            << QByteArray(R"({"id": 13, "name": "Sangeet", "on_date": 20261201})")
            << std::optional<Function>();
        // The rites of a function are one text with a line for each, so a list of texts is
        // refused.
        QTest::newRow("rites of the wrong type")
            << QByteArray(R"({"id": 13, "name": "Sangeet", "steps": ["a"]})") << std::optional<Function>();
    }

    void function() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Function>, expected);
        QVERIFY(readRow(obj(row.constData()), readFunction, "function") == expected);
    }

    // The next functions: dated today or later, undated ones left out, at most as many as asked.
    void upcomingFunctions_data() {
        // The table gives only the day and the ids expected for it; the functions themselves are
        // the same for each row and stand in the slot below.
        QTest::addColumn<QString>("today");
        QTest::addColumn<QList<qint64>>("ids");
        // Function 2 falls on the day itself and is kept, function 1 was the day before. The ids
        // come in the order of the input and not by date: 3, on the 9th, stays ahead of 5, on the
        // 3rd.
        QTest::newRow("from today on") << "2026-12-02" << QList<qint64>{2, 3, 5};
        // Four functions qualify, and the limit cuts in input order, so 5 is left out although its
        // date is earlier than that of 3.
        QTest::newRow("at most three") << "2026-11-01" << QList<qint64>{1, 2, 3};
        QTest::newRow("all past") << "2027-01-01" << QList<qint64>{};
    }

    void upcomingFunctions() {
        QFETCH(QString, today);
        QFETCH(QList<qint64>, ids);
        // Id 4 has no date and id 6 an empty one; both count as undated. They sit in the middle of
        // the list, so a reader that stopped at the first undated function would fail the first
        // data row.
        const std::vector<Function> functions{{.id = 1, .onDate = "2026-12-01"},
                                              {.id = 2, .onDate = "2026-12-02"},
                                              {.id = 4},
                                              {.id = 6, .onDate = ""},
                                              {.id = 3, .onDate = "2026-12-09"},
                                              {.id = 5, .onDate = "2026-12-03"}};
        QList<qint64> shown;
        // The leading :: is needed because this slot has the same name as the function it tests
        // and would hide it. The 3 is the limit the data rows rely on.
        for (const Function &f : ::upcomingFunctions(functions, today, 3))
            shown << f.id;
        QCOMPARE(shown, ids);
    }

    void itemLine_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<ItemLine>>("expected");

        QTest::newRow("full") << QByteArray(R"({"id": 5, "item": "Chairs", "qty": "200", "got": true,
            "who": "Ravi", "function": "Wedding", "cat": "Seating"})")
                              << std::optional(
                                     ItemLine{5, "Chairs", "200", true, "Ravi", "Wedding", "Seating"});
        QTest::newRow("optional fields missing or null")
            << QByteArray(R"({"id": 6, "item": "Rice", "qty": null})")
            << std::optional(ItemLine{.id = 6, .item = "Rice"});
        // The quantity is the lenient member of an item line: the number 40 becomes the text "40",
        // while a number as category, two rows below, refuses the line.
        QTest::newRow("a number of things is shown as a text")
            << QByteArray(R"({"id": 6, "item": "Rice", "qty": 40})")
            << std::optional(ItemLine{.id = 6, .item = "Rice", .qty = "40"});
        QTest::newRow("item of the wrong type")
            << QByteArray(R"({"id": 6, "item": ["Rice"]})") << std::optional<ItemLine>();
        QTest::newRow("category of the wrong type")
            << QByteArray(R"({"id": 6, "item": "Rice", "cat": 1})") << std::optional<ItemLine>();
    }

    void itemLine() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<ItemLine>, expected);
        QVERIFY(readRow(obj(row.constData()), readItemLine, "item line") == expected);
    }

    // readPlanTemplate() takes a whole document: the way object is required, while the members
    // beside it are optional.
    void planTemplate_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<std::optional<PlanTemplate>>("expected");

        // This is a fragment without its outer braces. Each row that uses it adds "{" in front and
        // its own members behind, so an addition has to begin with a comma and end with the
        // closing brace.
        const QByteArray way =
            R"("way": {"section": "marriage", "emoji": "E", "name": "Wedding", "about": "A",
            "n_tasks": 40, "functions": [1, 2], "tips": ["Book early"]})";
        // Two of these are derived from the fragment: n_tasks 40 turns into the text "40", and
        // nFunctions is 2 because the functions list holds two entries.
        PlanTemplate full{.section = "marriage",
                          .emoji = "E",
                          .name = "Wedding",
                          .about = "A",
                          .nTasks = "40",
                          .nFunctions = 2,
                          .tips = QStringList{QStringLiteral("Book early")}};
        // From here on the values come from members beside way in the document, not from inside
        // it.
        full.variant = QStringLiteral("north");
        full.fixed = QStringLiteral("2027-03-05");
        full.start = QStringLiteral("2027-01-01");
        full.variants = {{"north", "North"}};
        // The score arrives as the number 9 and is held as a text.
        full.good = {{"2027-02-10", "9"}};
        // A size holds its budget twice, as a text and as a number, both from the single number
        // 2500000 in the row; the guests are held as a text only.
        full.sizes = {{"grand", "Grand", "500", "2500000", 2500000}};
        // The programme in the document also has a source member, which has no counterpart in the
        // expected value.
        full.extra = {Programme{.name = "Haldi", .own = true}};
        QTest::newRow("full") << "{" + way + R"(, "variant": "north", "fixed": "2027-03-05",
            "start": "2027-01-01", "variants": [{"key": "north", "label": "North"}],
            "good": [{"date": "2027-02-10", "score": 9}], "sizes": [{"key": "grand", "label": "Grand",
            "guests": 500, "budget": 2500000}], "extra": [{"name": "Haldi", "own": true, "source": "mine"}]})"
                              << std::optional(full);
        // Starting from a copy of full keeps the fields read from way, so the next two rows also
        // prove that way is still read when the parts beside it are missing or bad.
        PlanTemplate bare = full;
        bare.variant.reset();
        bare.fixed.reset();
        bare.start.reset();
        bare.variants.clear();
        bare.good.clear();
        bare.sizes.clear();
        bare.extra.clear();
        // Three ways to have no value end alike: variant is an empty text, fixed is null and start
        // is missing.
        QTest::newRow("optional parts missing, an empty variant is none")
            << "{" + way + R"(, "variant": "", "fixed": null})" << std::optional(bare);
        // Each list holds a single row that does not read. Only that row is dropped, so the lists
        // end up empty and the template itself is still returned.
        QTest::newRow("rows of the wrong type are left out")
            << "{" + way +
                   R"(, "variants": [{"key": 1}], "good": [{"date": 2}], "sizes": [{"key": "s", "label": 2}],
                "extra": [{"name": 3}]})"
            << std::optional(bare);
        QTest::newRow("a way of the wrong type")
            << QByteArray(R"({"way": 3})") << std::optional<PlanTemplate>();
        // The empty emoji and about are valid texts, which leaves the numeric name as the one
        // wrong type; it refuses the whole template.
        QTest::newRow("a name of the wrong type")
            << QByteArray(R"({"way": {"section": "s", "emoji": "", "name": 1, "about": ""}})")
            << std::optional<PlanTemplate>();
    }

    void planTemplate() {
        QFETCH(QByteArray, doc);
        QFETCH(std::optional<PlanTemplate>, expected);
        QVERIFY(readRow(obj(doc.constData()), readPlanTemplate, "template") == expected);
    }

    // Samagri lines are the items without a category, of one function by name or of none.
    void samagriOfAFunction() {
        // For Haldi, id 2 is out because it has a category and id 3 because its item is a number.
        // That leaves 1 and 5 in document order, and only 5 is marked as got.
        const json::object doc = obj(R"({"items": [
            {"id": 1, "item": "Rice", "function": "Haldi"}, {"id": 2, "item": "Chairs", "function": "Haldi", "cat": "S"},
            {"id": 3, "item": 3, "function": "Haldi"}, {"id": 4, "item": "Flowers"}, {"id": 5, "item": "Oil", "function": "Haldi", "got": true}]})");
        const Occ occ(doc, 5, nullptr);
        const std::vector<ItemLine> haldi = readSamagri(occ, QStringLiteral("Haldi"));
        QCOMPARE(haldi.size(), size_t(2));
        QCOMPARE(haldi[0].id, 1);
        QCOMPARE(haldi[1].id, 5);
        QCOMPARE(gotCount(haldi), 1);
        // No name means the lines that belong to no function, not the lines of all functions, so
        // only id 4 is returned.
        const std::vector<ItemLine> loose = readSamagri(occ, std::nullopt);
        QCOMPARE(loose.size(), size_t(1));
        QCOMPARE(loose[0].id, 4);
    }

    // The categories are offered once each, in the service's order; the lines go by category.
    void arrangeSection() {
        const json::object doc = obj(R"({"arrange_cats": ["Seating", "Food", "Seating"], "items": [
            {"id": 1, "item": "Chairs", "cat": "Seating"}, {"id": 2, "item": "Rice"},
            {"id": 3, "item": "Plates", "cat": "Food"}, {"id": 4, "item": "Tables", "cat": "Seating"},
            {"id": 5, "item": "Guards", "cat": "Safety"}, {"id": 6, "item": 6, "cat": "Food"}]})");
        const ArrangeSection section = readArrangeSection(Occ(doc, 5, nullptr));
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // arguments of the macro.
        QCOMPARE(section.categories, (QStringList{QStringLiteral("Seating"), QStringLiteral("Food")}));
        // Three keys for two offered categories: the lines of Safety are kept although
        // arrange_cats does not list it. Id 2 has no category and is under none of them.
        QCOMPARE(section.lines.size(), size_t(3));
        QCOMPARE(section.lines.at(QStringLiteral("Seating")).size(), size_t(2));
        // Lines of one category keep the document's order, so 4 comes after 1. Food has a single
        // line because id 6 does not read.
        QCOMPARE(section.lines.at(QStringLiteral("Seating"))[1].id, 4);
        QCOMPARE(section.lines.at(QStringLiteral("Food")).size(), size_t(1));

        // Neither member is a list here, and the result equals a default section instead of an
        // error.
        const json::object bad = obj(R"({"arrange_cats": "Seating", "items": {}})");
        QCOMPARE(readArrangeSection(Occ(bad, 5, nullptr)), ArrangeSection{});
    }

    // The dated column is the expected answer of isDated(), which is more than whether the row had
    // a date member.
    void day_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Day>>("expected");
        QTest::addColumn<bool>("dated");

        QTest::newRow("full") << QByteArray(
                                     R"({"date": "2026-11-12", "is_today": true, "done": 2, "total": 3,
            "functions": [7, 8], "tasks": [1006]})")
                              << std::optional(Day{"2026-11-12", true, 2, 3, {7, 8}, {1006}}) << true;
        QTest::newRow("a day not set yet") << QByteArray(R"({"date": null, "functions": [7]})")
                                           << std::optional(Day{.functionIds = {7}}) << false;
        // The row reads, but an empty date answers isDated() with false, just as a null one does.
        QTest::newRow("an empty date is no day to run")
            << QByteArray(R"({"date": ""})") << std::optional(Day{.date = ""}) << false;
        QTest::newRow("a flag of another type is false")
            << QByteArray(R"({"date": "2026-11-12", "is_today": 1})")
            << std::optional(Day{.date = "2026-11-12"}) << true;
        QTest::newRow("date of the wrong type")
            << QByteArray(R"({"date": 20261112})") << std::optional<Day>() << false;
        // One bad id refuses the whole day; it is not skipped in the way that list readers such as
        // readTasks() skip a bad row.
        QTest::newRow("ids of the wrong type")
            << QByteArray(R"({"date": "2026-11-12", "tasks": ["a"]})") << std::optional<Day>() << false;
    }

    void day() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Day>, expected);
        QFETCH(bool, dated);
        const std::optional<Day> read = readRow(obj(row.constData()), readDay, "day");
        QVERIFY(read == expected);
        // The dated value of a refused row is not compared, since there is no day to ask.
        if (read)
            QCOMPARE(read->isDated(), dated);
    }

    // No optional here: readOccasionDetails() returns a value in each case and falls back to the
    // defaults for what it cannot use.
    void details_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<OccasionDetails>("expected");

        OccasionDetails full;
        full.title = QStringLiteral("Asha weds Ravi");
        full.emoji = QStringLiteral("💍");
        full.mainDate = QStringLiteral("2026-12-05");
        full.city = QStringLiteral("Pune");
        full.size = QStringLiteral("big");
        // These two are converted in opposite directions: guests_est is the number 450 and becomes
        // a text, while budget is the text "1500000" and becomes a number.
        full.guestsEst = QStringLiteral("450");
        full.budget = 1500000;
        full.status = QStringLiteral("planning");
        full.notes = QStringLiteral("Two days");
        full.person1 = QStringLiteral("Asha");
        full.person2 = QStringLiteral("Ravi");
        full.client = QStringLiteral("Mehta family");
        full.tradition = QStringLiteral("Marathi");
        full.daysToGo = 30;
        // days_to_go stands beside the occasion object and the three names stand in people inside
        // it, but all of them end up in one flat struct.
        QTest::newRow("full") << QByteArray(R"({"days_to_go": 30, "occasion": {"title": "Asha weds Ravi",
            "emoji": "💍", "main_date": "2026-12-05", "city": "Pune", "size": "big", "guests_est": 450,
            "budget": "1500000", "status": "planning", "notes": "Two days", "tradition": "Marathi",
            "people": {"person1": "Asha", "person2": "Ravi", "client": "Mehta family"}}})")
                              << full;
        OccasionDetails bare;
        bare.title = QStringLiteral("Puja");
        QTest::newRow("names and day left out or null")
            << QByteArray(
                   R"({"occasion": {"title": "Puja", "main_date": null, "people": {"person1": null}}})")
            << bare;
        // A people member that is no object costs only the names; the title is still read.
        QTest::newRow("people of the wrong type")
            << QByteArray(R"({"occasion": {"title": "Puja", "people": "Asha"}})") << bare;
        // Unlike the row readers, a wrong type here drops just that member: the day count, the
        // main date and the emoji keep their defaults and the title survives.
        QTest::newRow("a day or an emoji that is no text")
            << QByteArray(
                   R"({"days_to_go": "soon", "occasion": {"title": "Puja", "main_date": 5, "emoji": 1}})")
            << bare;
        QTest::newRow("no section") << QByteArray(R"({"occasion": []})") << OccasionDetails{};
    }

    void details() {
        QFETCH(QByteArray, doc);
        QFETCH(OccasionDetails, expected);
        QVERIFY(readOccasionDetails(obj(doc.constData())) == expected);
    }

    // The positional values are the late, soon and later ids, then the done and total counts.
    void nextUp_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<NextUp>("expected");

        QTest::newRow("full") << QByteArray(R"({"next_up": {"late": [1], "soon": [2, 3], "later": [4],
            "done": 5, "total": 9}})")
                              << NextUp{{1}, {2, 3}, {4}, 5, 9};
        QTest::newRow("parts missing") << QByteArray(R"({"next_up": {"soon": [2]}})") << NextUp{.soon = {2}};
        // Here one bad list empties the whole result: soon is a valid list and is still not kept.
        QTest::newRow("of the wrong type")
            << QByteArray(R"({"next_up": {"late": "1", "soon": [2]}})") << NextUp{};
        QTest::newRow("none") << QByteArray("{}") << NextUp{};
    }

    void nextUp() {
        QFETCH(QByteArray, doc);
        QFETCH(NextUp, expected);
        QVERIFY(readNextUp(obj(doc.constData())) == expected);
    }

    void homeOccasion_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<HomeOccasion>>("expected");

        QTest::newRow("full") << QByteArray(
                                     R"({"id": 101, "emoji": "💍", "title": "Wedding", "status": "planning",
            "main_date": "2026-12-05", "city": "Pune", "days": 30, "done": 4, "total": 40, "pct": 10,
            "late": 2, "soon": 3})")
                              << std::optional(HomeOccasion{101, "💍", "Wedding", "planning", "2026-12-05",
                                                            "Pune", 30, 4, 40, 10, 2, 3});
        // A null days or late equals a missing one. The row has no counts or share either, and
        // those keep their defaults.
        QTest::newRow("optional fields missing or null")
            << QByteArray(R"({"id": 102, "title": "Puja", "status": "done", "days": null, "late": null})")
            << std::optional(HomeOccasion{.id = 102, .title = "Puja", .status = "done"});
        // The share is converted from the text "55" to 55, whereas days given as the text "3"
        // refuses the row further down. The title may be missing, as it is here.
        QTest::newRow("a share that is a text")
            << QByteArray(R"({"id": 103, "status": "planning", "pct": "55"})")
            << std::optional(HomeOccasion{.id = 103, .status = "planning", .pct = 55});
        QTest::newRow("status of the wrong type")
            << QByteArray(R"({"id": 104, "status": 1})") << std::optional<HomeOccasion>();
        QTest::newRow("days of the wrong type")
            << QByteArray(R"({"id": 104, "status": "planning", "days": "3"})")
            << std::optional<HomeOccasion>();
    }

    void homeOccasion() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<HomeOccasion>, expected);
        QVERIFY(readRow(obj(row.constData()), readHomeOccasion, "occasion") == expected);
    }

    void festival_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Festival>>("expected");

        QTest::newRow("full") << QByteArray(R"({"key": "diwali", "name": "Diwali", "emoji": "🪔",
            "date": "2026-11-08", "days": 12})")
                              << std::optional(Festival{"diwali", "Diwali", "🪔", "2026-11-08", 12});
        // Only the key and the name are given; the emoji, date and days keep their defaults.
        QTest::newRow("optional fields missing") << QByteArray(R"({"key": "holi", "name": "Holi"})")
                                                 << std::optional(Festival{.key = "holi", .name = "Holi"});
        QTest::newRow("key of the wrong type")
            << QByteArray(R"({"key": 1, "name": "Holi"})") << std::optional<Festival>();
    }

    void festival() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Festival>, expected);
        QVERIFY(readRow(obj(row.constData()), readFestival, "festival") == expected);
    }

    void wayGroup_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<WayGroup>>("expected");

        QTest::newRow("full") << QByteArray(R"({"emoji": "💍", "label": "Weddings", "ways": [
            {"key": "w1", "emoji": "🌸", "name": "Marathi wedding", "tradition": "Marathi", "own": true},
            {"key": "w2", "name": "Simple"}]})")
                              << std::optional(WayGroup{"💍",
                                                        "Weddings",
                                                        {{"w1", "🌸", "Marathi wedding", "Marathi", true},
                                                         {.key = "w2", .name = "Simple"}}});
        // The 3 is no object and the second way has a number as its key, so both drop out. The
        // third stays with only a key, and its own flag is false because "yes" is no boolean.
        QTest::newRow("ways that are no objects or do not read are left out")
            << QByteArray(R"({"label": "Pujas", "ways": [3, {"key": 4}, {"key": "p1", "own": "yes"}]})")
            << std::optional(WayGroup{.label = "Pujas", .ways = {{.key = "p1"}}});
        // Ways that are not a list leave the group with none but do not refuse it; a label of the
        // wrong type does.
        QTest::newRow("ways of the wrong type")
            << QByteArray(R"({"label": "Pujas", "ways": {}})") << std::optional(WayGroup{.label = "Pujas"});
        QTest::newRow("label of the wrong type")
            << QByteArray(R"({"label": ["Pujas"]})") << std::optional<WayGroup>();
    }

    void wayGroup() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<WayGroup>, expected);
        QVERIFY(readRow(obj(row.constData()), readWayGroup, "section") == expected);
    }

    // The occasions go by status; sections without ways are left out, and the first section
    // opens only when it is the document's first.
    void homeSection_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<QList<qint64>>("planning");
        QTest::addColumn<QList<qint64>>("finished");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<bool>("firstOpens");
        QTest::addColumn<bool>("owner");

        // Cancelled counts as finished together with done, so 2 and 4 go there and 1 and 5 stay in
        // planning. Id 3 has a numeric status and "x" is no object, so neither shows. Section B
        // has no ways and drops out; A is first both in the document and in the result, so it
        // opens.
        QTest::newRow("full") << QByteArray(R"({"is_owner": true, "occasions": [
            {"id": 1, "status": "planning"}, {"id": 2, "status": "done"}, {"id": 3, "status": 3},
            {"id": 4, "status": "cancelled"}, "x", {"id": 5, "status": "planning"}],
            "sections": [{"label": "A", "ways": [{"key": "a"}]}, {"label": "B", "ways": []},
                         {"label": "C", "ways": [{"key": "c"}]}]})")
                              << QList<qint64>{1, 5} << QList<qint64>{2, 4} << QStringList{"A", "C"} << true
                              << true;
        // C becomes the first group shown but was second in the document, so nothing opens.
        // Judging by the filtered list alone would give true here.
        QTest::newRow("the first section has no ways")
            << QByteArray(R"({"sections": [{"label": "A"}, {"label": "C", "ways": [{"key": "c"}]}]})")
            << QList<qint64>{} << QList<qint64>{} << QStringList{"C"} << false << false;
        QTest::newRow("lists of the wrong type")
            << QByteArray(R"({"occasions": {}, "sections": 1, "is_owner": 1})") << QList<qint64>{}
            << QList<qint64>{} << QStringList{} << false << false;
    }

    void homeSection() {
        QFETCH(QByteArray, doc);
        QFETCH(QList<qint64>, planning);
        QFETCH(QList<qint64>, finished);
        QFETCH(QStringList, groups);
        QFETCH(bool, firstOpens);
        QFETCH(bool, owner);
        const json::object home = obj(doc.constData());
        // The reader takes a pointer, so the parsed document needs a named object that outlives
        // the call.
        const HomeSection section = readHomeSection(&home);
        // Reducing the occasions to their ids lets QCOMPARE check which ones are in each list and
        // in what order.
        const auto ids = [](const std::vector<HomeOccasion> &occasions) {
            QList<qint64> out;
            for (const HomeOccasion &o : occasions)
                out << o.id;
            return out;
        };
        QCOMPARE(ids(section.planning), planning);
        QCOMPARE(ids(section.finished), finished);
        QStringList labels;
        for (const WayGroup &group : section.groups)
            labels << group.label;
        QCOMPARE(labels, groups);
        QCOMPARE(section.firstGroupOpens, firstOpens);
        QCOMPARE(section.isOwner, owner);
        // A null document gives an empty section. The check does not depend on the data row and
        // simply repeats with each one.
        QVERIFY(readHomeSection(nullptr) == HomeSection{});
    }

    // A stage that does not read is left out; the others still show, in order.
    void stagesOfADocument() {
        // The first stage has no done member and reads with the default; the second has a number
        // as its name and is dropped without ending the list.
        const json::object doc = obj(R"({"phases": [{"name": "A", "tasks": [1]}, {"name": 2},
                                                    {"name": "C", "done": 0, "tasks": []}]})");
        const std::vector<Stage> stages = readStages(doc);
        QCOMPARE(stages.size(), size_t(2));
        QCOMPARE(stages[0].name, QStringLiteral("A"));
        QCOMPARE(stages[1].name, QStringLiteral("C"));
        QVERIFY(readStages(obj(R"({"phases": "none"})")).empty());
    }
};

// The guiless main runs on a QCoreApplication, so the tests need no display. The .moc include
// after it is required because a class with Q_OBJECT is defined in this source file and not in a
// header; without it the program would not link.
QTEST_GUILESS_MAIN(TestOccPlanRecords)
#include "tst_occ_plan_records.moc"
