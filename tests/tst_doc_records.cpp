#include "core/link/help_topic.h"

#include <QTest>

Q_DECLARE_METATYPE(HelpTopic)

namespace {

json::object obj(const char *text) {
    return json::parse(text).as_object();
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
};

QTEST_GUILESS_MAIN(TestDocRecords)
#include "tst_doc_records.moc"
