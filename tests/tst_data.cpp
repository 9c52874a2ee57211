/*
 * Checks the readers that turn loosely shaped JSON into amounts, dates, rows and option lists,
 * mostly through tables: a slot ending in _data fills the rows, and the slot of the same name runs
 * once for each row and fetches the columns by name. Two manners of reading are held apart.
 * Lenient readers answer malformed input with zero or an empty result, while typed readers take a
 * missing or null value as empty but throw DocError on a wrong type. Rows and indexes point into
 * the parsed document, so the tests keep that document in a local.
 */
#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/format.h"
#include "core/util/option_list.h"
#include "core/util/read_rows.h"

#include <QTest>

// The tables use these three types as columns, which QTest handles through Qt's meta-type system.
// The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(json::value)
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The argument is JSON, not plain text, so a text cell carries its own quotes inside the raw
// literal: "12a" with quotes is a text, 42 without them a number.
json::value jv(const char *text) {
    return json::parse(text);
}

json::object obj(const char *text) {
    return json::parse(text).as_object();
}

} // namespace

class TestData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Halves round away from zero on both sides: 2.5 gives ₹3 and -2.5 gives -₹3, where rounding
    // to even would give 2. The minus stands before the currency sign, and digits are grouped by
    // threes at every size.
    void inrWritesWholeRupees_data() {
        QTest::addColumn<json::value>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped, half up") << jv("1234567.5") << QStringLiteral("₹1,234,568");
        QTest::newRow("negative half away from zero") << jv("-999.5") << QStringLiteral("-₹1,000");
        QTest::newRow("half") << jv("2.5") << QStringLiteral("₹3");
        QTest::newRow("negative half") << jv("-2.5") << QStringLiteral("-₹3");
        QTest::newRow("three digits") << jv("999") << QStringLiteral("₹999");
        QTest::newRow("four digits") << jv("1000") << QStringLiteral("₹1,000");
        QTest::newRow("small positive") << jv("0.4") << QStringLiteral("₹0");
        // An amount that rounds to zero loses its sign, so -0.4 must not come out as -₹0.
        QTest::newRow("small negative") << jv("-0.4") << QStringLiteral("₹0");
        QTest::newRow("zero") << jv("0") << QStringLiteral("₹0");
        QTest::newRow("numeric text") << jv(R"(" 250000 ")") << QStringLiteral("₹250,000");
        QTest::newRow("malformed text") << jv(R"("12a")") << QStringLiteral("₹0");
        QTest::newRow("null") << jv("null") << QStringLiteral("₹0");
        QTest::newRow("bool") << jv("true") << QStringLiteral("₹0");
        QTest::newRow("object") << jv(R"({"a":1})") << QStringLiteral("₹0");
        QTest::newRow("big") << jv("123456789012") << QStringLiteral("₹123,456,789,012");
        // 1e999 is beyond the range of a double, about 1.8e308. It has to end as zero and not as
        // an infinity.
        QTest::newRow("overflowing text") << jv(R"("1e999")") << QStringLiteral("₹0");
    }
    void inrWritesWholeRupees() {
        QFETCH(json::value, value);
        QFETCH(QString, expected);
        QCOMPARE(inr(value), expected);
    }

    // Text counts only if all of it, apart from blanks at the ends, is a finite number: "1.5e3"
    // gives 1500, but "12a" gives 0 and not 12.
    void numOfIsLenient_data() {
        QTest::addColumn<json::value>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("int") << jv("42") << 42.0;
        QTest::newRow("negative int") << jv("-7") << -7.0;
        QTest::newRow("double") << jv("12.25") << 12.25;
        QTest::newRow("text with blanks") << jv(R"("  12.5 ")") << 12.5;
        QTest::newRow("signed text") << jv(R"("-3")") << -3.0;
        QTest::newRow("text with exponent") << jv(R"("1.5e3")") << 1500.0;
        // A boolean is not a number here: true reads as 0, not as 1.
        QTest::newRow("true") << jv("true") << 0.0;
        QTest::newRow("false") << jv("false") << 0.0;
        QTest::newRow("null") << jv("null") << 0.0;
        QTest::newRow("empty text") << jv(R"("")") << 0.0;
        QTest::newRow("garbage") << jv(R"("abc")") << 0.0;
        QTest::newRow("trailing garbage") << jv(R"("12a")") << 0.0;
        // Common text-to-double conversions accept the words inf and nan, so these rows need a
        // check for finite values. A NaN let through would spoil any sum it enters.
        QTest::newRow("infinity text") << jv(R"("inf")") << 0.0;
        QTest::newRow("nan text") << jv(R"("nan")") << 0.0;
        QTest::newRow("list") << jv("[1]") << 0.0;
    }
    void numOfIsLenient() {
        QFETCH(json::value, value);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a small relative difference, which shrinks to nothing when one
        // side is zero, so the rows expecting 0 demand exactly 0.
        QCOMPARE(numOf(value), expected);
    }

    // The form with a key reads a text value as the plain form does, and an absent key counts as
    // zero instead of throwing.
    void numOfOfAMissingKeyIsZero() {
        QCOMPARE(numOf(obj(R"({"paid": "100"})"), "due"), 0.0);
        QCOMPARE(numOf(obj(R"({"paid": "100"})"), "paid"), 100.0);
    }

    void dmyWritesDayAndMonth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << "2026-03-05"
                              << "05 Mar";
        QTest::newRow("date-time") << "2026-12-31T23:00:00"
                                   << "31 Dec";
        QTest::newRow("utc date-time") << "2026-12-31T23:00:00Z"
                                       << "31 Dec";
        // 02:00 at +05:30 is 20:30 UTC on the day before, so 1 January 2027 is written as 31 Dec.
        QTest::newRow("zoned date-time read in utc") << "2027-01-01T02:00:00+05:30"
                                                     << "31 Dec";
        QTest::newRow("not a date") << "next week"
                                    << "next week";
        // The shape is right but the calendar has no such day. Text that is no date comes back
        // unchanged, neither emptied nor moved on to March.
        QTest::newRow("impossible day") << "2026-02-30"
                                        << "2026-02-30";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dmyWritesDayAndMonth() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(dmy(text), expected);
    }

    // Padding the year to four digits and the month and day to two makes the texts sort in date
    // order. An invalid date gives an empty text.
    void ymdPadsEveryPart_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << QDate(2026, 3, 5) << "2026-03-05";
        QTest::newRow("long") << QDate(2026, 11, 21) << "2026-11-21";
        QTest::newRow("early year") << QDate(987, 1, 2) << "0987-01-02";
        QTest::newRow("invalid") << QDate() << "";
    }
    void ymdPadsEveryPart() {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(ymd(date), expected);
    }

    void daysLabelCountsBothWays_data() {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("expected");
        // A cell must have exactly the type given to addColumn, so the numbers are cast: a plain
        // int would not match the qint64 column. Positive means ahead and negative means past,
        // with the sign dropped from the label.
        QTest::newRow("today") << qint64(0) << "Today";
        QTest::newRow("one to go") << qint64(1) << "1 days to go";
        QTest::newRow("to go") << qint64(45) << "45 days to go";
        QTest::newRow("ago") << qint64(-3) << "3 days ago";
    }
    void daysLabelCountsBothWays() {
        QFETCH(qint64, days);
        QFETCH(QString, expected);
        QCOMPARE(daysLabel(days), expected);
    }

    // Rows holds pointers to the objects inside doc, so it is good only while doc lives unchanged.
    // A missing key, a null, an empty list and a null document all give no rows.
    void rowsOfReadsListsOfObjects() {
        const json::object doc = obj(R"({"a": [{"id": 1}, {"id": 2}], "n": null, "e": []})");
        const Rows rows = rowsOf(doc, "a");
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[1], &doc.at("a").as_array()[1].as_object()); // shared, not copied
        QVERIFY(rowsOf(doc, "missing").empty());
        QVERIFY(rowsOf(doc, "n").empty());
        QVERIFY(rowsOf(doc, "e").empty());
        QVERIFY(rowsOf(nullptr, "a").empty());
    }

    // One bad element refuses the whole list: [{"id": 1}, 2] throws and does not yield its first
    // row. A null element is refused too, although null in place of the list counts as empty.
    void rowsOfRefusesOtherShapes_data() {
        QTest::addColumn<QString>("doc");
        QTest::newRow("not a list") << R"({"a": {"id": 1}})";
        QTest::newRow("text") << R"({"a": "rows"})";
        QTest::newRow("element not an object") << R"({"a": [{"id": 1}, 2]})";
        QTest::newRow("null element") << R"({"a": [null]})";
    }
    void rowsOfRefusesOtherShapes() {
        QFETCH(QString, doc);
        const json::object o = obj(doc.toUtf8().constData());
        QVERIFY_THROWS_EXCEPTION(DocError, rowsOf(o, "a"));
    }

    // Ids 1, 2, 1 leave two entries, and the entry for 1 points at the last such row, whose text
    // is "c".
    void byIdMapsTasksLaterRowWins() {
        const json::object doc =
            obj(R"({"tasks": [{"id": 1, "text": "a"}, {"id": 2, "text": "b"}, {"id": 1, "text": "c"}]})");
        const RowIndex index = byId(doc);
        QCOMPARE(index.size(), size_t(2));
        QCOMPARE(str(*index.at(1), "text"), QStringLiteral("c"));
        const json::object empty;
        QVERIFY(byId(empty).empty());
        // A row without an id is refused, although intOf reads a missing number as 0: such rows
        // would otherwise all share one key.
        for (const char *faulty : {R"({"tasks": [{"id": "1"}]})", R"({"tasks": [{"id": 1.5}]})",
                                   R"({"tasks": [{"text": "no id"}]})"}) {
            const json::object bad = obj(faulty);
            QVERIFY_THROWS_EXCEPTION(DocError, byId(bad));
        }
    }

    void typedReadersTakeMissingAsEmpty() {
        const json::object o = obj(R"({"s": "x", "n": null, "i": 7, "b": true, "f": "true",
                                       "o": {"k": 1}, "l": [1, 2], "t": ["a", 3, null]})");
        QCOMPARE(str(o, "s"), QStringLiteral("x"));
        QCOMPARE(str(o, "n"), QString());
        QCOMPARE(str(o, "missing"), QString());
        // QString equality does not tell a null string from an empty one, so optStr and optInt
        // serve callers that must know whether a value was there.
        QCOMPARE(optStr(o, "n"), std::nullopt);
        QCOMPARE(intOf(o, "i"), qint64(7));
        QCOMPARE(intOf(o, "missing"), qint64(0));
        QCOMPARE(optInt(o, "n"), std::nullopt);
        QVERIFY(isTrue(o, "b"));
        QVERIFY(!isTrue(o, "f")); // only the value true counts
        QVERIFY(!isTrue(o, "missing"));
        QCOMPARE(objOf(o, "o").size(), size_t(1));
        QVERIFY(objOf(o, "n").empty());
        QCOMPARE(listOf(o, "l").size(), size_t(2));
        QVERIFY(listOf(o, "missing").empty());
        QCOMPARE(idsOf(o, "l"), (std::vector<qint64>{1, 2}));
        // Every element keeps its place: 3 becomes its text and null an empty text, so positions
        // in the result match those in the list.
        QCOMPARE(textsOf(o, "t"), (QStringList{"a", "3", ""}));
    }

    void typedReadersRefuseWrongTypes() {
        const json::object o = obj(R"({"s": "x", "i": 7, "d": 1.5, "l": [1, "2"]})");
        QVERIFY_THROWS_EXCEPTION(DocError, str(o, "i"));
        QVERIFY_THROWS_EXCEPTION(DocError, intOf(o, "s"));
        // A fraction is refused, not cut down to 1.
        QVERIFY_THROWS_EXCEPTION(DocError, intOf(o, "d"));
        QVERIFY_THROWS_EXCEPTION(DocError, objOf(o, "l"));
        QVERIFY_THROWS_EXCEPTION(DocError, listOf(o, "s"));
        // The text "2" among the ids refuses the whole list, although numOf would read such a text
        // as a number.
        QVERIFY_THROWS_EXCEPTION(DocError, idsOf(o, "l"));
    }

    void optionListReadsEachRule_data() {
        QTest::addColumn<json::value>("list");
        QTest::addColumn<bool>("translate");
        QTest::addColumn<bool>("texts");
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<Fields>("expected");
        // Holds one case for each rule: a number as value, an extra third part, a pair that is too
        // short, an element that is no pair, and a repeated value with another label.
        const json::value pairs =
            jv(R"([["yes", "Yes"], [2, "No", "extra"], ["odd"], "loose", ["yes", "Again"]])");
        QTest::newRow("pairs of two or more, as given")
            << pairs << false << false << false << Fields{{"yes", "Yes"}, {"2", "No"}, {"yes", "Again"}};
        // "Again" has no entry in the Hindi table that the test loads, so it stays as it is.
        QTest::newRow("labels translated")
            << pairs << true << false << false << Fields{{"yes", "हाँ"}, {"2", "नहीं"}, {"yes", "Again"}};
        // A repeat is judged by the value alone: the second "yes" goes although its label differs,
        // and the first one stays.
        QTest::newRow("repeats left out")
            << pairs << false << false << true << Fields{{"yes", "Yes"}, {"2", "No"}};
        QTest::newRow("texts in their text form") << jv(R"(["Yes", 5.5, true])") << false << true << false
                                                  << Fields{{"Yes", "Yes"}, {"5.5", "5.5"}, {"true", "true"}};
        // Each text serves as both value and label, and only the label is translated.
        QTest::newRow("texts translated")
            << jv(R"(["Yes"])") << true << true << false << Fields{{"Yes", "हाँ"}};
        // Another shape gives an empty list here, where listOf would throw.
        QTest::newRow("not a list") << jv(R"({"yes": "Yes"})") << true << false << false << Fields{};
        QTest::newRow("null") << jv("null") << false << true << false << Fields{};
    }
    void optionListReadsEachRule() {
        QFETCH(json::value, list);
        QFETCH(bool, translate);
        QFETCH(bool, texts);
        QFETCH(bool, distinct);
        QFETCH(Fields, expected);
        initI18n(QStringLiteral(R"({"hi": {"Yes": "हाँ", "No": "नहीं"}})"), nullptr);
        setLang(QStringLiteral("hi"));
        const OptionRules rules{.translate = translate, .texts = texts, .distinct = distinct};
        QCOMPARE(optionList(&list, rules), expected);
        QCOMPARE(optionList(json::object{{"k", list}}, "k", rules), expected);
        QCOMPARE(optionList(json::object{}, "k", rules), Fields{});
        // The language outlives this slot, so English is put back for the tests that run later.
        setLang(QStringLiteral("en"));
    }

    void optionLabelFindsTheFirstPairOfAValue_data() {
        QTest::addColumn<json::value>("list");
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<QString>>("expected");
        // A search for "1" meets the number 1 first through its text form, so "Later" is not
        // reached. The empty list and the loose text before it are passed over.
        const json::value pairs = jv(R"([[], "loose", [1, "One"], ["single"], ["1", "Later"], ["two", 2]])");
        QTest::newRow("first pair by text form") << pairs << "1" << std::optional<QString>("One");
        QTest::newRow("label in text form") << pairs << "two" << std::optional<QString>("2");
        QTest::newRow("pair without a label") << pairs << "single" << std::optional<QString>();
        QTest::newRow("no such value") << pairs << "three" << std::optional<QString>();
        QTest::newRow("not a list") << jv(R"("1")") << "1" << std::optional<QString>();
    }
    void optionLabelFindsTheFirstPairOfAValue() {
        QFETCH(json::value, list);
        QFETCH(QString, value);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(optionLabel(&list, value), expected);
        // Where optionLabel answers nullopt, translatedLabel gives an empty text.
        QCOMPARE(translatedLabel(&list, value), expected.value_or(QString()));
        QCOMPARE(optionLabel(nullptr, value), std::nullopt);
    }

    // "z" stays ahead of "a", so the result must not pass through a sorted container. A list under
    // the key gives an empty result, not an error.
    void optionMapKeepsTheObjectsOrder() {
        const json::object options = obj(R"({"m": {"z": "Last", "a": 1}, "l": [["a", "A"]]})");
        QCOMPARE(optionMap(options, "m"), (Fields{{"z", "Last"}, {"a", "1"}}));
        QVERIFY(optionMap(options, "l").empty());
        QVERIFY(optionMap(options, "missing").empty());
    }

    // The name 4 makes str throw DocError, which costs that row alone: "Asha" and "Ravi" remain,
    // in order. A value that is no list of rows gives an empty result, although rowsOf itself
    // would throw.
    void readRowsLeavesOutRowsThatDoNotRead() {
        const json::object doc =
            obj(R"({"a": [{"name": "Asha"}, {"name": 4}, {"name": "Ravi"}], "b": "not rows"})");
        const auto name = [](const json::object &row) { return str(row, "name"); };
        QCOMPARE(readRowsOf(doc, "a", name, "guest"), (std::vector<QString>{"Asha", "Ravi"}));
        QVERIFY(readRowsOf(doc, "b", name, "guest").empty());
        QVERIFY(readRowsOf(doc, "missing", name, "guest").empty());
        QCOMPARE(readRow(*rowsOf(doc, "a")[1], name, "guest"), std::nullopt);
    }
};

// These tests need no window, so a core application without a GUI is enough. The moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
