#include "support/loopback.h"

#include "core/store/doc_reader.h"
#include "core/store/events_store.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using standin::Failure;
using standin::Reply;

namespace {

const QString kWays = QStringLiteral("/api/v1/ways");

// A signed-in store over the stand-in, whose ways answer the query they were asked with.
struct Fixture {
    Fixture() {
        lb.api->setTimeouts(300ms, 2s, 2s);
        lb.signIn();
        lb.service.route("GET", kWays, [](const standin::Request &req, const QRegularExpressionMatch &) {
            return Reply::json(json::object{{"asked", jsontext::jstr(req.queryValue(QStringLiteral("q")))}});
        });
        store = std::make_unique<EventsStore>(lb.session.get(), lb.prefs.get());
        await(store->init());
    }
    static QString asked(const std::optional<json::object> &doc) {
        return doc ? jsontext::textOf(doc->at("asked")) : QString();
    }

    Loopback lb;
    std::unique_ptr<EventsStore> store;
};

} // namespace

class TestDocReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void olderAnswerNeverReplacesANewer() {
        Fixture f;
        DocReader reader(f.store.get());
        QSignalSpy changed(&reader, &DocReader::changed);
        f.lb.service.fail(kWays, Failure{Failure::Hold, 200, {}, "application/json", 1});
        QCoro::Task<ReadResult> older = reader.load(kWays, {{QStringLiteral("q"), QStringLiteral("older")}});
        QTRY_COMPARE(f.lb.service.requestsTo(kWays).size(), 1);
        QVERIFY(reader.loading());

        const ReadResult newer = await(reader.load(kWays, {{QStringLiteral("q"), QStringLiteral("newer")}}));
        QCOMPARE(Fixture::asked(newer.doc), QStringLiteral("newer"));
        QCOMPARE(Fixture::asked(reader.doc()), QStringLiteral("newer"));
        QVERIFY(!reader.loading());
        const int notices = changed.count();

        f.lb.service.release();
        const ReadResult late = await(std::move(older));
        QCOMPARE(Fixture::asked(late.doc), QStringLiteral("older"));
        QCOMPARE(Fixture::asked(reader.doc()), QStringLiteral("newer"));
        QVERIFY(!reader.loading());
        QCOMPARE(changed.count(), notices);
    }

    void failureKeepsTheDocumentAndSaysWhy_data() {
        QTest::addColumn<int>("kind"); // 0 refused 404, 1 dropped, 2 a page that is not JSON, 3 server fault
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("offline");
        const int refused = int(ReadFailure::Kind::Refused);
        QTest::newRow("not found") << 0 << refused << 404 << false;
        QTest::newRow("dropped") << 1 << int(ReadFailure::Kind::Offline) << 0 << true;
        QTest::newRow("portal page") << 2 << int(ReadFailure::Kind::Unreadable) << 0 << false;
        QTest::newRow("server fault") << 3 << refused << 503 << false;
    }
    void failureKeepsTheDocumentAndSaysWhy() {
        QFETCH(int, kind);
        QFETCH(int, failure);
        QFETCH(int, status);
        QFETCH(bool, offline);
        Fixture f;
        // A reply without what the screen reads is no document of it.
        DocReader reader(f.store.get(), [](const json::object &doc) { return doc.contains("asked"); });
        QVERIFY(await(reader.load(kWays, {{QStringLiteral("q"), QStringLiteral("first")}})).ok());
        const Failure failures[] = {
            {Failure::Answer, 404, R"({"detail":"No such way."})"},
            {Failure::Drop},
            {Failure::Answer, 200, "<html>Sign in to the network</html>", "text/html"},
            {Failure::Answer, 503, R"({"error":"Down for maintenance."})"},
        };
        f.lb.service.fail(kWays, failures[kind]);
        QSignalSpy changed(&reader, &DocReader::changed);
        const ReadResult r = await(reader.load(kWays));
        QVERIFY(!r.ok());
        QVERIFY(r.failure);
        QCOMPARE(int(r.failure->kind), failure);
        QCOMPARE(r.failure->status, status);
        QCOMPARE(r.notFound(), status == 404);
        QCOMPARE(reader.failure()->status, status);
        QCOMPARE(reader.offline(), offline);
        QCOMPARE(f.store->offline(), offline);
        QCOMPARE(Fixture::asked(reader.doc()), QStringLiteral("first"));
        QCOMPARE(changed.count(), 2); // the load started and ended

        f.lb.service.clearFailures();
        QVERIFY(await(reader.load(kWays)).ok());
        QVERIFY(!reader.failure());
        QVERIFY(!f.store->offline());
    }
};

QTEST_GUILESS_MAIN(TestDocReader)
#include "tst_doc_reader.moc"
