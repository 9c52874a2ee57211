#include "support/loopback.h"

#include <QFile>

using namespace std::chrono_literals;
using standin::Failure;
using standin::Reply;

namespace {

// The names of the request's headers in the order they arrived.
QList<QByteArray> headerNames(const standin::Request &req) {
    QList<QByteArray> out;
    for (const auto &[k, v] : req.headers)
        out << k.toLower();
    return out;
}

const standin::Request &last(const standin::Service &s) {
    return s.requests().constLast();
}

} // namespace

class TestApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headersOnEveryRequest_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }
    void headersOnEveryRequest() {
        QFETCH(bool, signedIn);
        Loopback lb;
        const QString token = lb.service.issueToken(QStringLiteral("demo"));
        if (signedIn)
            lb.api->setToken(token);
        lb.service.answer(QStringLiteral("/h"), Reply::ok());
        await(lb.api->get(QStringLiteral("/h")));
        const auto &req = last(lb.service);
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QCOMPARE(req.header("X-Mivo-App"), QByteArray("1"));
        QCOMPARE(req.hasHeader("Cookie"), signedIn);
        const auto names = headerNames(req);
        QVERIFY(names.indexOf("accept") < names.indexOf("x-mivo-app"));
        if (signedIn) {
            QCOMPARE(req.header("Cookie"), "mivo_session=" + token.toUtf8());
            QVERIFY(names.indexOf("x-mivo-app") < names.indexOf("cookie"));
        }
    }

    void cookieStaysWithTheServiceOrigin() {
        Loopback lb;
        standin::Service other;
        other.start();
        lb.api->setToken(lb.service.issueToken(QStringLiteral("demo")));

        // An absolute address of another host.
        other.answer(QStringLiteral("/elsewhere"), Reply::ok());
        await(lb.api->get(other.origin() + QStringLiteral("/elsewhere")));
        QCOMPARE(other.requests().size(), 1);
        QVERIFY(!last(other).hasHeader("Cookie"));
        QCOMPARE(last(other).header("X-Mivo-App"), QByteArray("1"));

        // A redirect from the service to another origin.
        Reply moved{
            302, {}, "text/plain", {{"Location", (other.origin() + QStringLiteral("/landing")).toUtf8()}}};
        lb.service.answer(QStringLiteral("/moved"), moved);
        other.answer(QStringLiteral("/landing"), Reply::json(json::object{{"landed", true}}));
        const json::object reply = await(lb.api->get(QStringLiteral("/moved")));
        QVERIFY(reply.contains("landed"));
        QVERIFY(lb.service.requestsTo(QStringLiteral("/moved")).constFirst().hasHeader("Cookie"));
        QCOMPARE(other.requestsTo(QStringLiteral("/landing")).size(), 1);
        QVERIFY(!other.requestsTo(QStringLiteral("/landing")).constFirst().hasHeader("Cookie"));
    }

    void abs_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // "@" stands for the base
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("https") << "https://other.example/x"
                               << "https://other.example/x";
        QTest::newRow("http") << "http://other.example/x?q=1"
                              << "http://other.example/x?q=1";
        QTest::newRow("leading slash") << "/a"
                                       << "@/a";
        QTest::newRow("no slash") << "a"
                                  << "@/a";
        QTest::newRow("nested") << "api/v1/x"
                                << "@/api/v1/x";
    }
    void abs() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const Api api(QStringLiteral("https://events.example"));
        QCOMPARE(api.abs(path),
                 QString(expected).replace(QLatin1Char('@'), QStringLiteral("https://events.example")));
    }

    void queryRules_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fields>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no query") << "/p" << Fields{} << "https://h.example/p";
        QTest::newRow("all values empty") << "/p" << Fields{{"a", ""}, {"b", ""}} << "https://h.example/p";
        QTest::newRow("empty in path kept as written") << "/p?a=" << Fields{} << "https://h.example/p?a=";
        QTest::newRow("merged, replaced, dropped")
            << "/p?a=1&b=2&c=" << Fields{{"b", "3"}, {"d", "4"}, {"a", ""}} << "https://h.example/p?b=3&d=4";
        QTest::newRow("encoded as components") << "/p" << Fields{{"q", "a b&c=d"}, {"n", "नम"}}
                                               << "https://h.example/p?q=a+b%26c%3Dd&n=%E0%A4%A8%E0%A4%AE";
    }
    void queryRules() {
        QFETCH(QString, path);
        QFETCH(Fields, query);
        QFETCH(QString, expected);
        const Api api(QStringLiteral("https://h.example"));
        QCOMPARE(api.uri(path, query).toString(QUrl::FullyEncoded), expected);
    }

    void getSendsTheQuery() {
        Loopback lb;
        lb.service.answer(QStringLiteral("/search"), Reply::ok());
        await(lb.api->get(
            QStringLiteral("/search?page=2"),
            {{QStringLiteral("q"), QStringLiteral("Ravi Kumar")}, {QStringLiteral("city"), QString()}}));
        const auto &req = last(lb.service);
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.query, QStringLiteral("page=2&q=Ravi+Kumar"));
    }

    void postForm() {
        Loopback lb;
        lb.service.answer(QStringLiteral("/f"), Reply::ok());
        const Fields form{{QStringLiteral("act"), QStringLiteral("edit")},
                          {QStringLiteral("title"), QStringLiteral("Haldi + Mehndi & more")},
                          {QStringLiteral("note"), QStringLiteral("हल्दी समारोह")}};
        await(lb.api->postForm(QStringLiteral("/f"), form));
        const auto &req = last(lb.service);
        QCOMPARE(req.method, QByteArray("POST"));
        QVERIFY(req.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QVERIFY(req.body.contains("title=Haldi+%2B+Mehndi+%26+more"));
        QCOMPARE(req.fields, form);
    }

    void postJson() {
        Loopback lb;
        lb.service.answer(QStringLiteral("/j"), Reply::ok());
        await(lb.api->postJson(QStringLiteral("/j"), json::object{{"b", "x"}, {"a", 1}}));
        const auto &req = last(lb.service);
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.body, QByteArray(R"({"b":"x","a":1})"));
    }

    void postPairsKeepsRepeatsInOrder() {
        Loopback lb;
        lb.service.answer(QStringLiteral("/p"), Reply::ok());
        await(lb.api->postPairs(QStringLiteral("/p"), {{QStringLiteral("tids"), QStringLiteral("3")},
                                                       {QStringLiteral("note"), QStringLiteral("by hand")},
                                                       {QStringLiteral("tids"), QStringLiteral("1")}}));
        const auto &req = last(lb.service);
        QCOMPARE(req.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(req.body, QByteArray("tids=3&note=by+hand&tids=1"));
        QCOMPARE(req.fieldAll(QStringLiteral("tids")), QStringList({"3", "1"}));
    }

    void uploadSendsFieldsThenFiles() {
        Loopback lb;
        lb.service.answer(QStringLiteral("/u"), Reply::ok());
        const QString onDisk = lb.dir.filePath(QStringLiteral("photo.png"));
        {
            QFile f(onDisk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PNG-FROM-DISK");
        }
        const UploadFiles files{
            {QStringLiteral("photo"),
             UploadFile{QStringLiteral("me.jpg"), std::nullopt, QByteArray("\xff\xd8jpeg", 6)}},
            {QStringLiteral("nothing"), UploadFile{QStringLiteral("none.jpg"), std::nullopt, std::nullopt}},
            {QStringLiteral("scan"), UploadFile{QStringLiteral("scan.png"), onDisk, std::nullopt}},
            {QStringLiteral("both"), UploadFile{QStringLiteral("b.png"), onDisk, QByteArray("BYTES")}},
        };
        await(lb.api->upload(QStringLiteral("/u"),
                             {{QStringLiteral("name"), QStringLiteral("Asha")},
                              {QStringLiteral("city"), QStringLiteral("पुणे")}},
                             files));
        const auto &req = last(lb.service);
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(req.fields, (Fields{{"name", "Asha"}, {"city", "पुणे"}}));
        QVERIFY(req.body.indexOf("name=\"city\"") < req.body.indexOf("name=\"photo\""));
        QCOMPARE(req.files.size(), 3);
        QCOMPARE(req.files[0].field, QStringLiteral("photo"));
        QCOMPARE(req.files[0].fileName, QStringLiteral("me.jpg"));
        QCOMPARE(req.files[0].bytes, QByteArray("\xff\xd8jpeg", 6));
        QCOMPARE(req.files[0].contentType, QByteArray("application/octet-stream"));
        QCOMPARE(req.files[1].field, QStringLiteral("scan"));
        QCOMPARE(req.files[1].bytes, QByteArray("PNG-FROM-DISK"));
        QCOMPARE(req.files[2].bytes, QByteArray("BYTES"));
    }

    void refusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("detail") << 404 << QByteArray(R"({"detail":"Not Found"})") << "Not Found";
        QTest::newRow("not json") << 502 << QByteArray("<html>Bad Gateway</html>")
                                  << "Something went wrong (502).";
        QTest::newRow("error wins") << 400 << QByteArray(R"({"detail":"d","error":"Wrong code."})")
                                    << "Wrong code.";
        QTest::newRow("null error") << 409 << QByteArray(R"({"error":null,"detail":"Taken"})") << "Taken";
        QTest::newRow("number") << 422 << QByteArray(R"({"error":42})") << "42";
        QTest::newRow("array") << 500 << QByteArray(R"(["x"])") << "Something went wrong (500).";
        QTest::newRow("bad utf-8") << 503 << QByteArray("{\"error\":\"\xff\xfe\"}")
                                   << "Something went wrong (503).";
    }
    void refusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Loopback lb;
        lb.service.fail(QStringLiteral("/r"), Failure{Failure::Answer, status, body});
        try {
            await(lb.api->get(QStringLiteral("/r")));
            QFAIL("no refusal");
        } catch (const ApiException &e) {
            QCOMPARE(e.status(), status);
            QCOMPARE(e.message(), message);
        }
    }

    void unreadableSuccessIsAnEmptyObject_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("text") << QByteArray("OK");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"ok": tr)");
    }
    void unreadableSuccessIsAnEmptyObject() {
        QFETCH(QByteArray, body);
        Loopback lb;
        lb.service.fail(QStringLiteral("/s"), Failure{Failure::Answer, 200, body});
        QVERIFY(await(lb.api->postForm(QStringLiteral("/s"), {})).empty());
    }

    void uploadForReplyNeedsAnObject_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // "object", "unreadable" or "refused"
        QTest::newRow("object") << 200 << QByteArray(R"({"ok":false,"error":"No."})") << "object";
        QTest::newRow("text") << 200 << QByteArray("Saved") << "unreadable";
        QTest::newRow("array") << 201 << QByteArray("[1]") << "unreadable";
        QTest::newRow("empty") << 200 << QByteArray() << "unreadable";
        QTest::newRow("refused, not json") << 502 << QByteArray("<html/>") << "refused";
    }
    void uploadForReplyNeedsAnObject() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        Loopback lb;
        lb.service.fail(QStringLiteral("/u"), Failure{Failure::Answer, status, body});
        const UploadFiles files{
            {QStringLiteral("photo"), UploadFile{QStringLiteral("a.png"), std::nullopt, "PNG"}}};
        const auto post = [&] {
            return lb.api->uploadForReply(QStringLiteral("/u"), {{QStringLiteral("k"), QStringLiteral("v")}},
                                          files);
        };
        if (outcome == QLatin1String("object"))
            QCOMPARE(jsontext::textOf(await(post()).at("error")), QStringLiteral("No."));
        else if (outcome == QLatin1String("unreadable"))
            QVERIFY_THROWS_EXCEPTION(UnreadableReply, await(post()));
        else
            QVERIFY_THROWS_EXCEPTION(ApiException, await(post()));
        // The same multipart request as upload sends.
        QCOMPARE(last(lb.service).fields, (Fields{{"k", "v"}}));
        QCOMPARE(last(lb.service).files.size(), 1);
    }

    void unreachableIsANetworkError_data() {
        QTest::addColumn<int>(
            "kind"); // 0 stall, 1 stall past the total limit, 2 drop, 3 too large, 4 closed port
        QTest::newRow("stall") << 0;
        QTest::newRow("total limit") << 1;
        QTest::newRow("dropped") << 2;
        QTest::newRow("too large") << 3;
        QTest::newRow("nobody listening") << 4;
    }
    void unreachableIsANetworkError() {
        QFETCH(int, kind);
        Loopback lb;
        const QString path = QStringLiteral("/x");
        lb.api->setTimeouts(150ms, 5s, 5s);
        if (kind == 0)
            lb.service.fail(path, Failure{Failure::Stall});
        if (kind == 1) {
            lb.api->setTimeouts(5s, 200ms, 200ms);
            lb.service.fail(path, Failure{Failure::Stall});
        }
        if (kind == 2)
            lb.service.fail(path, Failure{Failure::Drop});
        if (kind == 3) {
            lb.api->setMaxReplyBytes(1024);
            lb.service.answer(path, Reply::json(json::string(std::string(64 * 1024, 'x'))));
        }
        std::unique_ptr<Api> api;
        if (kind == 4) {
            standin::Service gone;
            gone.start();
            api = std::make_unique<Api>(gone.origin());
        }
        Api &client = api ? *api : *lb.api;
        QVERIFY_THROWS_EXCEPTION(NetworkError,
                                 await(client.postForm(path, {{QStringLiteral("a"), QStringLiteral("1")}})));
    }

    // A post whose connection closes before any reply fails; it is never sent a second time by
    // the network stack, which would undo a toggle the service had already applied.
    void postGoesOutOncePerAttempt_data() {
        QTest::addColumn<int>("kind"); // 0 form, 1 JSON, 2 pairs, 3 upload
        QTest::newRow("form") << 0;
        QTest::newRow("json") << 1;
        QTest::newRow("pairs") << 2;
        QTest::newRow("upload") << 3;
    }
    void postGoesOutOncePerAttempt() {
        QFETCH(int, kind);
        Loopback lb;
        const QString path = QStringLiteral("/occasions/7/task/1");
        // A kept-alive connection first, as in a running application.
        lb.service.answer(QStringLiteral("/ping"), Reply::ok());
        await(lb.api->get(QStringLiteral("/ping")));
        lb.service.answer(path, Reply::ok());
        lb.service.fail(path, Failure{Failure::Drop, 500, {}, "application/json", 1});
        const auto post = [&]() -> QCoro::Task<json::object> {
            switch (kind) {
            case 0:
                return lb.api->postForm(path, {{QStringLiteral("act"), QStringLiteral("toggle")}});
            case 1:
                return lb.api->postJson(path, json::object{{"act", "toggle"}});
            case 2:
                return lb.api->postPairs(path, {{QStringLiteral("act"), QStringLiteral("toggle")}});
            default:
                return lb.api->upload(path, {{QStringLiteral("act"), QStringLiteral("toggle")}}, {});
            }
        };
        QVERIFY_THROWS_EXCEPTION(NetworkError, await(post()));
        QCOMPARE(lb.service.requestsTo(path).size(), 1);
        // The next attempt of ours is one request again.
        await(post());
        QCOMPARE(lb.service.requestsTo(path).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestApi)
#include "tst_api.moc"
