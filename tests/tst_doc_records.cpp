#include "core/library/programme_library.h"
#include "core/link/help/help_topic.h"
#include "core/matri/biodata_doc.h"
#include "core/moderation/moderation_list.h"
#include "core/ways/way_document.h"
#include "core/ways/ways_section.h"

#include "core/util/read_rows.h"

#include <QTest>

Q_DECLARE_METATYPE(HelpTopic)
Q_DECLARE_METATYPE(std::optional<BiodataRow>)
Q_DECLARE_METATYPE(std::optional<Programme>)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(std::optional<Way>)
Q_DECLARE_METATYPE(WayDocument)
Q_DECLARE_METATYPE(std::optional<ModeratedReview>)
Q_DECLARE_METATYPE(std::optional<ModeratedVendor>)

namespace {

json::object obj(const char *text) {
    return json::parse(text).as_object();
}

QStringList keysOf(const WaysSection &section) {
    QStringList keys;
    for (const Way &way : section.ways)
        keys << way.key;
    return keys;
}

} // namespace

class TestDocRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpTopicReadsWhatReads_data() {
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<HelpTopic>("expected");
        QTest::newRow("full") << QByteArray(R"({"id": "plan", "cat": "x", "icon": "🗓️", "title": "Plan",
            "summary": "S", "purpose": "P", "steps": ["a", "b"], "flow": ["f"], "tips": ["t"], "tags": ["g"]})")
                              << HelpTopic{.id = "plan",
                                           .icon = "🗓️",
                                           .title = "Plan",
                                           .summary = "S",
                                           .purpose = "P",
                                           .steps = {"a", "b"},
                                           .flow = {"f"},
                                           .tips = {"t"},
                                           .tags = {"g"}};
        QTest::newRow("missing fields are empty")
            << QByteArray(R"({"title": "Only"})") << HelpTopic{.title = "Only"};
        QTest::newRow("a field of the wrong type reads as empty, the rest stays")
            << QByteArray(R"({"id": 7, "title": 5, "summary": "S", "steps": "not a list", "tags": [1, "x"]})")
            << HelpTopic{.id = "7", .summary = "S", .tags = {"1", "x"}};
    }
    void helpTopicReadsWhatReads() {
        QFETCH(QByteArray, topic);
        QFETCH(HelpTopic, expected);
        QCOMPARE(readHelpTopic(obj(topic.constData())), expected);
    }

    void wayReadsOrIsLeftOut_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Way>>("expected");
        QTest::newRow("full") << QByteArray(R"({"key": "wed", "emoji": "💍", "name": "Wedding",
            "tradition": "North", "own": true, "changed": true, "hidden": true})")
                              << std::optional(Way{.key = "wed",
                                                   .emoji = "💍",
                                                   .name = "Wedding",
                                                   .tradition = "North",
                                                   .own = true,
                                                   .changed = true,
                                                   .hidden = true});
        QTest::newRow("missing optional fields, flags only when true")
            << QByteArray(R"({"key": "k", "own": 1, "hidden": null})") << std::optional(Way{.key = "k"});
        QTest::newRow("a name of the wrong type")
            << QByteArray(R"({"key": "k", "name": 5})") << std::optional<Way>();
        QTest::newRow("no key") << QByteArray(R"({"name": "Wedding"})") << std::optional<Way>();
        QTest::newRow("a key of the wrong type") << QByteArray(R"({"key": 3})") << std::optional<Way>();
    }
    void wayReadsOrIsLeftOut() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Way>, expected);
        QCOMPARE(readRow(obj(row.constData()), readWay, "way"), expected);
    }

    void waysSectionsListTheirWays_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<QStringList>>("keys");
        QTest::newRow("full") << QByteArray(R"({"sections": [
            {"emoji": "💍", "label": "Weddings", "ways": [{"key": "a"}, {"key": "b"}]},
            {"emoji": "🪔", "label": "Festivals", "ways": [{"key": "c"}]}]})")
                              << QStringList{"💍Weddings", "🪔Festivals"}
                              << QList<QStringList>{{"a", "b"}, {"c"}};
        QTest::newRow("a section without ways shows nothing")
            << QByteArray(R"({"sections": [{"emoji": "", "label": "Empty", "ways": []},
                {"label": "No list"}, {"label": "Not a list", "ways": "x"}, {"label": "Kept", "ways": [{"key": "k"}]}]})")
            << QStringList{"Kept"} << QList<QStringList>{{"k"}};
        QTest::newRow("a section whose ways do not read keeps its heading")
            << QByteArray(R"({"sections": [{"label": "Odd", "ways": [{"key": 1}, 7]}]})")
            << QStringList{"Odd"} << QList<QStringList>{{}};
        QTest::newRow("a heading of the wrong type leaves out its section")
            << QByteArray(
                   R"({"sections": [{"label": 4, "ways": [{"key": "a"}]}, {"label": "L", "ways": [{"key": "b"}]}]})")
            << QStringList{"L"} << QList<QStringList>{{"b"}};
        QTest::newRow("a key met again keeps the first way")
            << QByteArray(R"({"sections": [{"label": "L", "ways": [{"key": "a", "name": "First"},
                {"key": "a", "name": "Second"}, "not a way", {"key": "b"}]}]})")
            << QStringList{"L"} << QList<QStringList>{{"a", "b"}};
        QTest::newRow("no sections") << QByteArray(R"({"sections": 3})") << QStringList{}
                                     << QList<QStringList>{};
    }
    void waysSectionsListTheirWays() {
        QFETCH(QByteArray, doc);
        QFETCH(QStringList, headings);
        QFETCH(QList<QStringList>, keys);
        const std::vector<WaysSection> sections = readWaysSections(obj(doc.constData()));
        QStringList readHeadings;
        QList<QStringList> readKeys;
        for (const WaysSection &section : sections) {
            readHeadings << section.emoji + section.label;
            readKeys << keysOf(section);
        }
        QCOMPARE(readHeadings, headings);
        QCOMPARE(readKeys, keys);
    }

    void wayDocumentReadsWhatReads_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<WayDocument>("expected");
        QTest::newRow("full")
            << QByteArray(R"({"key": "k", "name": "Wedding", "text": "T", "own": true, "builtin": true})")
            << WayDocument{.name = "Wedding", .text = "T", .own = true, .builtin = true};
        QTest::newRow("missing fields") << QByteArray("{}") << WayDocument{};
        QTest::newRow("fields of the wrong type read as empty")
            << QByteArray(R"({"name": 5, "text": "T", "own": "yes"})") << WayDocument{.text = "T"};
    }
    void wayDocumentReadsWhatReads() {
        QFETCH(QByteArray, doc);
        QFETCH(WayDocument, expected);
        QCOMPARE(readWayDocument(obj(doc.constData())), expected);
    }
    void moderatedReviewReadsOrIsLeftOut_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<ModeratedReview>>("expected");
        QTest::newRow("full") << QByteArray(
                                     R"({"id": 9, "vendor": "Shree Caterers", "rating": 4, "text": "Good",
            "shown_as": "A family", "reviewer": "asha", "reports": 2, "hidden": true})")
                              << std::optional(ModeratedReview{.id = "9",
                                                               .vendor = "Shree Caterers",
                                                               .rating = 4,
                                                               .text = "Good",
                                                               .shownAs = "A family",
                                                               .reviewer = "asha",
                                                               .reports = "2",
                                                               .hidden = true});
        QTest::newRow("missing optional fields")
            << QByteArray(R"({"id": "r1", "text": null})") << std::optional(ModeratedReview{.id = "r1"});
        QTest::newRow("a rating of the wrong type")
            << QByteArray(R"({"id": 1, "rating": "five"})") << std::optional<ModeratedReview>();
    }
    void moderatedReviewReadsOrIsLeftOut() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<ModeratedReview>, expected);
        QCOMPARE(readRow(obj(row.constData()), readModeratedReview, "review"), expected);
    }

    void moderatedVendorReadsOrIsLeftOut_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<ModeratedVendor>>("expected");
        QTest::newRow("full") << QByteArray(
                                     R"({"id": 3, "name": "Lights", "kind": "Decorator", "city": "Pune",
            "avg": 4.5, "reviews": 12, "reported": 1, "hidden": true})")
                              << std::optional(ModeratedVendor{.id = "3",
                                                               .name = "Lights",
                                                               .kind = "Decorator",
                                                               .city = "Pune",
                                                               .avg = "4.5",
                                                               .reviews = "12",
                                                               .reported = "1",
                                                               .hidden = true});
        QTest::newRow("missing optional fields") << QByteArray(R"({"id": 3, "city": null, "avg": null})")
                                                 << std::optional(ModeratedVendor{.id = "3"});
        QTest::newRow("no reports shows no count")
            << QByteArray(R"({"id": 3, "reported": 0, "reviews": "4"})")
            << std::optional(ModeratedVendor{.id = "3", .reviews = "4"});
        QTest::newRow("a name of the wrong type")
            << QByteArray(R"({"id": 3, "name": ["x"]})") << std::optional<ModeratedVendor>();
    }
    void moderatedVendorReadsOrIsLeftOut() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<ModeratedVendor>, expected);
        QCOMPARE(readRow(obj(row.constData()), readModeratedVendor, "directory vendor"), expected);
    }

    void moderationListLeavesOutWhatDoesNotRead() {
        const ModerationList list = readModerationList(obj(R"({"pending": "many",
            "reviews": [{"id": 1, "vendor": "A"}, {"id": 2, "vendor": 5}, {"id": 3, "vendor": "C"}],
            "vendors": [{"id": 1}, "not a row"]})"));
        QCOMPARE(list.pending, 0);
        QCOMPARE(list.reviews.size(), size_t(2));
        QCOMPARE(list.reviews[1].vendor, QStringLiteral("C"));
        QVERIFY(list.vendors.empty()); // a list with an entry that is not a row reads as none
        QCOMPARE(readModerationList(obj(R"({"pending": 4})")).pending, 4);
    }
    void programmeReadsOrIsLeftOut_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<Programme>>("expected");
        QTest::newRow("full, from a way")
            << QByteArray(R"({"name": "Haldi", "source": "Wedding", "text": "== Haldi", "own": false})")
            << std::optional(Programme{.name = "Haldi", .source = "Wedding", .text = "== Haldi"});
        QTest::newRow("own, its source not read")
            << QByteArray(R"({"name": "Mehndi", "source": 5, "own": true})")
            << std::optional(Programme{.name = "Mehndi", .own = true});
        QTest::newRow("a text of the wrong type reads as none")
            << QByteArray(R"({"name": "Haldi", "text": 3, "own": true})")
            << std::optional(Programme{.name = "Haldi", .own = true});
        QTest::newRow("a name of the wrong type")
            << QByteArray(R"({"name": 1, "own": true})") << std::optional<Programme>();
        QTest::newRow("a source of the wrong type")
            << QByteArray(R"({"name": "Haldi", "source": []})") << std::optional<Programme>();
        Programme full{.name = "Haldi", .own = true, .prog = Programme::Content{}};
        full.prog->participants = QStringList{QStringLiteral("Bride")};
        full.prog->steps = {{QStringLiteral("10:00"), QStringLiteral("Puja"), QStringLiteral("Pandit")},
                            {QStringLiteral("11"), QStringLiteral("Haldi"), QString()}};
        full.prog->samagri = QStringList{QStringLiteral("Turmeric")};
        full.prog->tasks = {{QStringLiteral("Buy turmeric"), QStringLiteral("-3")},
                            {QStringLiteral("Call"), QString()}};
        QTest::newRow("own, with what it brings")
            << QByteArray(R"({"name": "Haldi", "own": true, "source": "mine", "prog": {
            "participants": ["Bride"], "steps": [["10:00", "Puja", "Pandit"], [11, "Haldi"]],
            "samagri": ["Turmeric"], "tasks": [{"text": "Buy turmeric", "day": -3}, {"text": "Call"}]}})")
            << std::optional(full);
        QTest::newRow("from a way, a source written as a number, nothing it brings")
            << QByteArray(R"({"name": "Mehndi", "source": 4, "prog": "none"})")
            << std::optional(Programme{.name = "Mehndi", .source = "4"});
        QTest::newRow("a rite that is no list")
            << QByteArray(R"({"name": "Haldi", "prog": {"steps": ["Puja"]}})") << std::optional<Programme>();
        QTest::newRow("a name of the wrong type, from a way")
            << QByteArray(R"({"name": 1})") << std::optional<Programme>();
        QTest::newRow("a source of the wrong type")
            << QByteArray(R"({"name": "Haldi", "source": true})") << std::optional<Programme>();
    }
    void programmeReadsOrIsLeftOut() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<Programme>, expected);
        QCOMPARE(readRow(obj(row.constData()), readProgramme, "programme"), expected);
    }

    void libraryListsTheProgrammesThatRead() {
        const json::object doc = obj(R"({"library": [{"name": "A", "own": true}, "x", {"name": 2},
            {"name": "B", "source": "S"}]})");
        const std::vector<Programme> read = library::programmes(doc);
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read[1].name, QStringLiteral("B"));
        QVERIFY(library::programmes(obj(R"({"library": {"name": "A"}})")).empty());
        QCOMPARE(library::editorText(&read[0]), library::kBlankProgramme);
    }
    void biodataRowReadsOrIsLeftOut_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<BiodataRow>>("expected");
        QTest::newRow("full")
            << QByteArray(R"({"id": 4, "name": "Asha", "photo": "p.jpg", "print_url": "/print/4",
            "data": {"height": 162, "city": "Pune", "note": null}})")
            << std::optional(BiodataRow{.id = "4",
                                        .name = "Asha",
                                        .photo = "p.jpg",
                                        .printUrl = "/print/4",
                                        .values = {{"height", "162"}, {"city", "Pune"}, {"note", ""}}});
        QTest::newRow("missing optional fields") << QByteArray(R"({"id": "b1", "data": "not an object"})")
                                                 << std::optional(BiodataRow{.id = "b1"});
        QTest::newRow("a photo of the wrong type")
            << QByteArray(R"({"id": 4, "photo": 7})") << std::optional<BiodataRow>();
    }
    void biodataRowReadsOrIsLeftOut() {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<BiodataRow>, expected);
        QCOMPARE(readRow(obj(row.constData()), readBiodataRow, "biodata"), expected);
    }

    void biodataLayoutLeavesOutWhatDoesNotRead() {
        const auto layout =
            biodataLayout(obj(R"({"fields": [["About", 0, [["name", 0, "Name"], ["", 0, "No key"],
            ["short"], ["city", 0, "City"]]], ["No fields", 0, "x"], "loose"]})"));
        QVERIFY(layout.has_value());
        QCOMPARE(*layout, (std::vector<BiodataSection>{{"About", {{"name", "Name"}, {"city", "City"}}}}));
        QCOMPARE(biodataLayout(obj(R"({"fields": {}})")), std::nullopt);
        QCOMPARE(biodataRows(obj(R"({"biodata": [{"id": 1}, 2, {"id": 3, "photo": []}, {"id": 4}]})")).size(),
                 size_t(2));
    }
};

QTEST_GUILESS_MAIN(TestDocRecords)
#include "tst_doc_records.moc"
