/*
 * Exercises the help topics, the topic search, the refresh from the service and the two posted
 * forms, a question and a ticket, against a loopback service. A new loopback is made for each
 * test, and its origin and preferences go into the link configuration, through which the free
 * functions under test reach them. Replies come from the loopback's usual routes or from a Failure
 * planted for one path, and that has to happen before the request is sent. Topic lists are
 * compared by their ids in order, so a wrong order fails just as a lost topic does.
 */
#include "core/link/common/mivo_link_config.h"
#include "core/link/help/mivo_help.h"
#include "core/link/help/mivo_help_outcome.h"
#include "core/link/help/mivo_help_search.h"
#include "core/util/data.h"
#include "support/loopback.h"

#include <QTest>

using standin::Failure;

namespace {

// The path the topics are fetched from, used both to plant a failure and to read back the request
// that was made.
const QString kTopics = QStringLiteral("/api/v1/help/app/events");

// Adds one entry per topic in list order, so a comparison covers the count and the order and
// prints readably when it fails.
QStringList idsOf(const MivoHelpTopics &topics) {
    QStringList ids;
    for (const json::object &topic : topics)
        ids << str(topic, "id");
    return ids;
}

// The same for a list of pointers. The topics belong to someone else and must still be alive here,
// and no pointer may be null, since each one is dereferenced.
QStringList idsOf(const std::vector<const json::object *> &topics) {
    QStringList ids;
    for (const json::object *topic : topics)
        ids << str(*topic, "id");
    return ids;
}

// Builds what the loopback gives for a path. The kind is an int because the data rows keep it in
// an int column, and it is cast back here. Rows that use Drop pass status 0 and an empty body, as
// no answer arrives.
Failure answering(int status, QByteArray body, int kind = Failure::Answer) {
    Failure failure;
    failure.kind = Failure::Kind(kind);
    failure.status = status;
    failure.body = std::move(body);
    return failure;
}

} // namespace

// A slot whose name ends in _data fills the table for the test named before it. Qt Test runs that
// test once per row, with init and cleanup around each row.
class TestMivoHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The loopback has to exist first, because the configuration borrows its origin and a raw
    // pointer to its preferences.
    void init() {
        lb = std::make_unique<Loopback>();
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), {}});
    }
    // The configuration is emptied before the loopback goes, or it would keep a pointer to
    // preferences that are gone.
    void cleanup() {
        setMivoLinkConfig({});
        lb.reset();
    }

    // An object with a topics list and a bare list are both read; other input gives an empty list
    // and no error. Within a list, entries that are not objects are dropped and the rest kept, so
    // four entries with one object among them give just "a".
    void decodesBothForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("object") << R"({"topics": [{"id": "a"}, {"id": "b"}]})" << QStringList{"a", "b"};
        QTest::newRow("bare list") << R"([{"id": "a"}])" << QStringList{"a"};
        QTest::newRow("entries that are not objects") << R"([1, "x", {"id": "a"}, null])" << QStringList{"a"};
        QTest::newRow("topics not a list") << R"({"topics": {"id": "a"}})" << QStringList{};
        QTest::newRow("a number") << "42" << QStringList{};
        QTest::newRow("not JSON") << "<html>" << QStringList{};
    }
    void decodesBothForms() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(mivoHelpDecode(text)), ids);
    }

    // The built-in topics are what is left when nothing usable is saved, so their shape is pinned:
    // eight topics, each with the same thirteen keys. Whoever adds, drops or moves a key there has
    // to change the list below too.
    void builtInHelpHasEightFullTopics() {
        const MivoHelpTopics topics = mivoHelpDecode(mivoHelpBuiltIn());
        QCOMPARE(topics.size(), size_t(8));
        const std::vector<std::string_view> order{"id",      "cat",     "icon", "title", "route",
                                                  "summary", "purpose", "who",  "steps", "flow",
                                                  "tips",    "related", "tags"};
        for (const json::object &topic : topics) {
            // Collected in the object's own order and compared as a sequence, so the right keys in
            // another order fail. The views point into the topics, which outlive them.
            std::vector<std::string_view> keys;
            for (const auto &entry : topic)
                keys.push_back(entry.key());
            QCOMPARE(keys, order);
            QVERIFY(!str(topic, "title").isEmpty());
        }
    }

    // A topic is found when each word of the query occurs somewhere in its searched text, in any
    // case and also inside a longer word. "  GIFT    reg " splits into two words that both occur
    // in "Gift Register". "gift queue" finds nothing, because "queue" stands only in a flow.
    void searchNeedsEveryWord_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("no words") << "   " << QStringList{"title", "summary", "steps", "tags", "flow"};
        QTest::newRow("two words, any case, many blanks") << "  GIFT    reg " << QStringList{"title"};
        QTest::newRow("inside a longer word") << "ister" << QStringList{"title"};
        QTest::newRow("summary") << "shagun" << QStringList{"summary"};
        QTest::newRow("a step") << "tick" << QStringList{"steps"};
        QTest::newRow("a tag") << "rupee" << QStringList{"tags"};
        QTest::newRow("how it works is not searched") << "queue" << QStringList{};
        QTest::newRow("one word missing") << "gift queue" << QStringList{};
    }
    void searchNeedsEveryWord() {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        // Each id names the field that holds the topic's text, so an expected id tells which field
        // matched. The title 5 in the tags topic must count as no text and must not keep its tag
        // from being found.
        const MivoHelpTopics topics = mivoHelpDecode(QStringLiteral(R"([
            {"id": "title", "title": "Gift Register"},
            {"id": "summary", "summary": "Shagun received"},
            {"id": "steps", "steps": ["Tick the task"]},
            {"id": "tags", "tags": ["rupee"], "title": 5},
            {"id": "flow", "flow": ["The queue is sent"]}])"));
        QCOMPARE(idsOf(mivoHelpShown(topics, query)), ids);
    }

    // No failure is planted, so the four ids are those of the loopback's usual reply. They have to
    // come back from the refresh and again from the saved topics.
    void refreshSavesANonEmptyList() {
        const std::optional<MivoHelpTopics> fresh = await(mivoHelpRefresh());
        QVERIFY(fresh);
        QCOMPARE(idsOf(*fresh), (QStringList{"start-plan", "library", "offline", "money"}));
        QCOMPARE(idsOf(mivoHelpSaved()), idsOf(*fresh));
        // Parsed directly and not with mivoHelpDecode, which takes the object form as well and
        // would hide a change in what is written.
        const auto saved =
            jsontext::parse(lb->prefs->string(kMivoHelpTopicsKey).value_or(QString()).toUtf8());
        QVERIFY(saved && saved->is_array()); // a bare list
        const standin::Request req = lb->service.requestsTo(kTopics).first();
        QCOMPARE(req.method, QByteArray("GET"));
        // The topics are asked for without the session's cookie.
        QVERIFY(!req.hasHeader("cookie"));
    }

    // The 503 row carries a well-formed topic on purpose: the status alone has to be enough to
    // turn it down. The empty list is a success, yet it must not wipe what is saved.
    void aRefreshThatBringsNoneKeepsTheSavedTopics_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty list") << int(Failure::Answer) << 200 << QByteArray(R"({"topics": []})");
        QTest::newRow("another status") << int(Failure::Answer) << 503 << QByteArray(R"([{"id": "x"}])");
        QTest::newRow("not JSON") << int(Failure::Answer) << 200 << QByteArray("<html>");
        QTest::newRow("offline") << int(Failure::Drop) << 0 << QByteArray();
    }
    void aRefreshThatBringsNoneKeepsTheSavedTopics() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Has to come before the write below, as it relies on the new preferences of each row.
        QCOMPARE(idsOf(mivoHelpSaved()), idsOf(mivoHelpDecode(mivoHelpBuiltIn()))); // nothing saved yet
        lb->prefs->setString(kMivoHelpTopicsKey, QStringLiteral(R"([{"id": "kept"}])"));
        lb->service.fail(kTopics, answering(status, body, kind));
        // A refresh without topics reports an empty optional, not an empty list.
        QVERIFY(!await(mivoHelpRefresh()));
        QCOMPARE(idsOf(mivoHelpSaved()), QStringList{"kept"});
    }

    // Saved text that does not parse counts as nothing saved, so the eight built-in topics appear
    // and not an empty help.
    void unreadableSavedTopicsFallBackToTheBuiltIn() {
        lb->prefs->setString(kMivoHelpTopicsKey, QStringLiteral("{not json"));
        QCOMPARE(mivoHelpSaved().size(), size_t(8));
    }

    // The status 429 wins over the body, so its "x" is not shown. A body that is not JSON gets the
    // offline text even with status 200, while "{}" with 200 is a success with an empty text. At
    // 500 the service's own message is shown if there is one.
    void answersSayWhatCame_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QStringList>("sources");
        // The bold marks are taken out of the text, and the source 3 is dropped because it is not
        // an object.
        QTest::newRow("answer")
            << int(Failure::Answer) << 200
            << QByteArray(R"({"answer": "Open **Plan** and tick it.", "sources": [{"id": "p"}, 3]})")
            << "Open Plan and tick it." << false << QStringList{"p"};
        QTest::newRow("no answer in a success")
            << int(Failure::Answer) << 200 << QByteArray("{}") << "" << false << QStringList{};
        QTest::newRow("too many") << int(Failure::Answer) << 429 << QByteArray(R"({"answer": "x"})")
                                  << "Too many requests — please try again later." << true << QStringList{};
        QTest::newRow("server fault with its message")
            << int(Failure::Answer) << 500 << QByteArray(R"({"error": "The helper is asleep."})")
            << "The helper is asleep." << true << QStringList{};
        QTest::newRow("server fault without a message")
            << int(Failure::Answer) << 500 << QByteArray("{}") << "Could not send — please try again." << true
            << QStringList{};
        QTest::newRow("not JSON") << int(Failure::Answer) << 200 << QByteArray("<html>")
                                  << "No internet — showing the help saved on this device." << true
                                  << QStringList{};
        QTest::newRow("offline") << int(Failure::Drop) << 0 << QByteArray()
                                 << "No internet — showing the help saved on this device." << true
                                 << QStringList{};
    }
    void answersSayWhatCame() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(bool, failed);
        QFETCH(QStringList, sources);
        // Planted before the post. The word given to mivoHelpPost becomes the end of the path:
        // "ask" goes to /api/v1/help/ask.
        lb->service.fail(QStringLiteral("/api/v1/help/ask"), answering(status, body, kind));
        const MivoHelpAnswer answer =
            mivoHelpAnswer(await(mivoHelpPost(QStringLiteral("ask"), json::object{{"question", "q"}})));
        QCOMPARE(answer.text, text);
        QCOMPARE(answer.failed, failed);
        QCOMPARE(idsOf(answer.sources), sources);
    }

    // Thanks need both a success status and an ok that is the JSON value true. The string "true"
    // fails, and so does a true that comes with 500. Being offline gives the same text as a
    // refusal here, unlike for a question.
    void ticketsAreThankedOnlyWhenTaken_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        const QString thanks =
            QStringLiteral("Thank you — we will reply on your phone or email. Ticket no. ");
        const QString again = QStringLiteral("Could not send — please try again.");
        // The ticket number arrives as a JSON number and has to end up as the digits "77" after
        // the text.
        QTest::newRow("taken") << int(Failure::Answer) << 200
                               << QByteArray(R"({"ok": true, "ticket_id": 77})") << thanks + "77" << true;
        QTest::newRow("ok is not exactly true")
            << int(Failure::Answer) << 200 << QByteArray(R"({"ok": "true", "ticket_id": 77})") << again
            << false;
        QTest::newRow("ok with an error status")
            << int(Failure::Answer) << 500 << QByteArray(R"({"ok": true, "ticket_id": 77})") << again
            << false;
        QTest::newRow("too many") << int(Failure::Answer) << 429 << QByteArray("{}")
                                  << "Too many requests — please try again later." << false;
        QTest::newRow("offline") << int(Failure::Drop) << 0 << QByteArray() << again << false;
    }
    void ticketsAreThankedOnlyWhenTaken() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(bool, sent);
        lb->service.fail(QStringLiteral("/api/v1/help/ticket"), answering(status, body, kind));
        const MivoTicketOutcome outcome =
            mivoTicketOutcome(await(mivoHelpPost(QStringLiteral("ticket"), json::object{{"message", "m"}})));
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.sent, sent);
    }

private:
    // Made in init and dropped in cleanup. The configuration points into it in between, so a test
    // must not replace it.
    std::unique_ptr<Loopback> lb;
};

QTEST_MAIN(TestMivoHelp)
#include "tst_mivo_help.moc"
