/*
 * Tests the Occ wrapper, which gives typed access to an occasion document, against the demo
 * wedding and small inline documents. The reading tests pass a null store, since just the action
 * test posts anything; that one goes through an EventsStore to a loopback service. The last test
 * damages the demo document at random and runs the readers over it. Documents stay in locals while
 * a wrapper is in use, because lookups return pointers to the document's own rows.
 */
#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "standin/standin_service.h"

#include "build_config.h"
#include "support/loopback.h"

#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

// The text must be valid JSON with an object at its top level.
json::object obj(const char *text) {
    return json::parse(text).as_object();
}

// The demo wedding the stand-in serves as occasion 101.
json::object wedding() {
    return standin::fixture(QStringLiteral("occasions.json")).as_object().at("101").as_object();
}

// Keeps the order of the rows, so comparing the result checks sorting as well as membership.
QList<qint64> idsIn(const Rows &rows) {
    QList<qint64> ids;
    for (const json::object *row : rows)
        ids << intOf(*row, "id");
    return ids;
}

// Runs every reader of the wrapper; a reader may refuse the document only with DocError.
void readEverything(const Occ &occ) {
    // Catches DocError and nothing else, so an exception of another type leaves readEverything and
    // fails the test. Readers are guarded separately so that a refusal by one does not keep the
    // next from running.
    const auto guarded = [](const std::function<void()> &read) {
        try {
            read();
        } catch (const DocError &) {
        }
    };
    guarded([&] { occ.o(); });
    guarded([&] { occ.today(); });
    guarded([&] {
        for (const auto &[id, task] : occ.tasks())
            occ.isLate(*task);
    });
    guarded([&] { occ.tasksFor(idsOf(objOf(occ.doc(), "next_up"), "late")); });
    guarded([&] {
        // The inner guards keep the loop going: a function whose id is refused still has its items
        // read, and the functions after it still get their turn.
        for (const json::object *f : occ.funcs()) {
            guarded([&] { occ.stepsOf(intOf(*f, "id")); });
            guarded([&] { occ.itemsOf(optStr(*f, "name")); });
        }
    });
    guarded([&] { occ.func(14); });
    guarded([&] { occ.itemsOf(std::nullopt); });
    guarded([&] { occ.steps(); });
    guarded([&] { occ.items(); });
    for (const char *key : {"who", "tasks", "rites"})
        guarded([&] { occ.sug(key); });
    guarded([&] { occ.tools(); });
    guarded([&] { occ.tips(); });
    guarded([&] { occ.printUrl(); });
}

// A random JSON value of any type.
json::value randomValue(QRandomGenerator &rng) {
    switch (rng.bounded(8)) {
    case 0:
        return nullptr;
    case 1:
        return rng.bounded(2) == 1;
    case 2:
        return qint64(rng.bounded(3000)) - 100;
    case 3:
        return rng.generateDouble() * 1e6;
    case 4:
        return json::string("2026-1" + std::to_string(rng.bounded(40)));
    case 5:
        return json::array{1006, "x", nullptr};
    case 6:
        return json::object{{"id", "7"}};
    default:
        return json::array{json::object{{"id", 1}}, 2};
    }
}

// Replaces or removes one value somewhere inside the document.
void mutate(json::value &v, QRandomGenerator &rng) {
    // Walks down one random path through the document. Where a child exists, one time in four the
    // value at this level is replaced, otherwise the walk goes one level deeper. A scalar or an
    // empty container has no child and is replaced, which ends the recursion. An object may first
    // lose a member instead, one time in six.
    json::value *child = nullptr;
    if (v.is_object() && !v.get_object().empty()) {
        auto &o = v.get_object();
        const auto it = o.begin() + rng.bounded(int(o.size()));
        if (rng.bounded(6) == 0) {
            o.erase(it);
            // The iterator no longer points at a member after the erase, so child must not be
            // taken from it.
            return;
        }
        child = &it->value();
    } else if (v.is_array() && !v.get_array().empty()) {
        auto &a = v.get_array();
        child = &a[size_t(rng.bounded(int(a.size())))];
    }
    if (!child || rng.bounded(4) == 0)
        v = randomValue(rng);
    else
        mutate(*child, rng);
}

} // namespace

class TestOcc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void indexesReadTheDocument() {
        const json::object doc = wedding();
        const Occ occ(doc, 101, nullptr);
        QCOMPARE(occ.today(), QStringLiteral("2026-11-02"));
        QCOMPARE(str(occ.o(), "title"), QStringLiteral("Ananya weds Karthik"));
        QCOMPARE(occ.tasks().size(), size_t(34));
        QCOMPARE(str(*occ.task(1006), "text"), QStringLiteral("Book the caterer and fix the menu"));
        // Compares addresses, not contents: a wrapper that copied its rows would fail here.
        QCOMPARE(occ.task(1006), &doc.at("tasks").as_array()[5].as_object()); // the document's own row
        QVERIFY(!occ.task(9999));
        QCOMPARE(idsIn(occ.funcs()), (QList<qint64>{11, 12, 13, 14, 15, 16}));
        QCOMPARE(str(*occ.func(14), "name"), QStringLiteral("Wedding ceremony"));
        QVERIFY(!occ.func(99));
        // The ids are asked for out of numeric order to show that the result keeps the order of
        // the request. The unknown 9999 is dropped without an error.
        QCOMPARE(idsIn(occ.tasksFor({1013, 9999, 1006})), (QList<qint64>{1013, 1006}));
        QCOMPARE(occ.steps().size(), doc.at("steps").as_array().size());
        QCOMPARE(occ.items().size(), doc.at("items").as_array().size());
    }

    void indexesAreBuiltOnlyWhenUsed() {
        // The task list is faulty, but a drawing that never looks tasks up still gets its functions.
        const json::object doc =
            obj(R"({"tasks": [{"id": "1"}], "functions": [{"id": 3, "name": "Haldi"}]})");
        const Occ occ(doc, 1, nullptr);
        QCOMPARE(idsIn(occ.funcs()), QList<qint64>{3});
        QVERIFY(occ.func(3));
        // The text id "1" is what gets refused, and not before tasks() is called.
        QVERIFY_THROWS_EXCEPTION(DocError, occ.tasks());
    }

    void emptyDocumentReadsAsEmpty() {
        const json::object doc;
        const Occ occ(doc, 1, nullptr);
        QVERIFY(occ.tasks().empty());
        QVERIFY(occ.funcs().empty());
        QVERIFY(occ.o().empty());
        QVERIFY(occ.stepsOf(1).empty());
        QVERIFY(occ.itemsOf(std::nullopt).empty());
        QVERIFY(occ.tools().empty());
        QVERIFY(occ.tips().isEmpty());
        QCOMPARE(occ.printUrl(), std::nullopt);
        for (const char *key : {"who", "tasks", "rites"})
            QVERIFY(occ.sug(key).isEmpty());
    }

    void suggestionsAreTexts() {
        const json::object doc = obj(R"({"suggest": {"who": ["Papa", 7, null], "rites": null}})");
        const Occ occ(doc, 1, nullptr);
        // Entries keep their places: the number 7 becomes its text and null becomes an empty text,
        // so three entries remain. A null list and a missing key both read as an empty list.
        QCOMPARE(occ.sug("who"), (QStringList{"Papa", "7", ""}));
        QVERIFY(occ.sug("rites").isEmpty());
        QVERIFY(occ.sug("tasks").isEmpty());
        const json::object demo = wedding();
        QCOMPARE(Occ(demo, 101, nullptr).sug("rites").first(), QStringLiteral("Ganesh puja"));
    }

    void ritesOfAFunctionFollowTheirSequence() {
        const json::object doc = obj(R"({"steps": [
            {"id": 1, "function_id": 7, "seq": 2}, {"id": 2, "function_id": 8, "seq": 1},
            {"id": 3, "function_id": 7, "seq": null}, {"id": 4, "function_id": 7, "seq": 1}]})");
        const Occ occ(doc, 1, nullptr);
        // Function 7 has rows 1 (seq 2), 3 (seq null) and 4 (seq 1). A null sequence sorts before
        // 1, which gives 3, 4, 1.
        QCOMPARE(idsIn(occ.stepsOf(7)), (QList<qint64>{3, 4, 1}));
        QCOMPARE(idsIn(occ.stepsOf(8)), QList<qint64>{2});
        QVERIFY(occ.stepsOf(9).empty());
        const json::object demo = wedding();
        QCOMPARE(idsIn(Occ(demo, 101, nullptr).stepsOf(16)), (QList<qint64>{2051, 2052}));
    }

    void samagriOfAFunctionLeavesOutMenAndMaterial() {
        const json::object doc = obj(R"({"items": [
            {"id": 1, "item": "Coconut", "function": "Puja", "cat": null},
            {"id": 2, "item": "Chairs", "function": "Puja", "cat": "Tent & decor"},
            {"id": 3, "item": "Torans", "function": null},
            {"id": 4, "item": "Camphor", "function": "Puja"},
            {"id": 5, "item": "Kumkum"},
            {"id": 6, "item": "Garland", "function": "Lunch"}]})");
        const Occ occ(doc, 1, nullptr);
        // Coconut has a null category and Camphor has none, and both count as samagri. Chairs
        // belong to the same function but carry a category, so they are left out.
        QCOMPARE(idsIn(occ.itemsOf(QStringLiteral("Puja"))), (QList<qint64>{1, 4}));
        // A null function and a missing one mean the same, so both Torans and Kumkum answer to
        // nullopt.
        QCOMPARE(idsIn(occ.itemsOf(std::nullopt)), (QList<qint64>{3, 5}));
        QVERIFY(occ.itemsOf(QStringLiteral("Haldi")).empty());
    }

    // The day to judge by comes from the document's today, set to 2026-11-02 in the test, so the
    // result does not depend on the clock of the machine. A task is late from the day after its
    // due day, and a due day that is no date makes it not late instead of raising an error.
    void lateIsJudgedAgainstTheServiceDay_data() {
        QTest::addColumn<QString>("task");
        QTest::addColumn<bool>("late");
        QTest::newRow("due the day before") << R"({"due": "2026-11-01"})" << true;
        QTest::newRow("due today") << R"({"due": "2026-11-02"})" << false;
        QTest::newRow("due later") << R"({"due": "2026-12-01"})" << false;
        QTest::newRow("done") << R"({"due": "2026-11-01", "done": true})" << false;
        QTest::newRow("skipped") << R"({"due": "2026-11-01", "skipped": true})" << false;
        QTest::newRow("no due day") << R"({"due": null})" << false;
        QTest::newRow("unreadable due day") << R"({"due": "soon"})" << false;
    }
    void lateIsJudgedAgainstTheServiceDay() {
        QFETCH(QString, task);
        QFETCH(bool, late);
        const json::object doc = obj(R"({"today": "2026-11-02"})");
        QCOMPARE(Occ(doc, 1, nullptr).isLate(obj(task.toUtf8().constData())), late);
    }

    void toolsAndTips() {
        const json::object doc = wedding();
        const std::vector<Tool> tools = Occ(doc, 101, nullptr).tools();
        QCOMPARE(tools.size(), size_t(4));
        QCOMPARE(tools[0].path, QStringLiteral("/tools/muhurta"));
        QCOMPARE(tools[0].emoji, QStringLiteral("🪔"));
        QCOMPARE(tools[0].label, QStringLiteral("Good days (muhurta)"));
        QCOMPARE(Occ(doc, 101, nullptr).tips().size(), 3);
        const json::object bad = obj(R"({"tools": [["/a", "x"]]})");
        // This tool row has two entries, while a tool carries a path, an emoji and a label. The
        // short row makes the whole call throw instead of being dropped from the list.
        QVERIFY_THROWS_EXCEPTION(DocError, Occ(bad, 1, nullptr).tools());
    }

    void baseIsTheServiceOrigin() {
        const QString base = Occ::base();
        // Paths that start with a slash are appended straight to the base, so a slash at its end
        // would double up.
        QVERIFY(!base.endsWith(QLatin1Char('/')));
        QCOMPARE(QUrl(base).host(), QUrl(QString::fromUtf8(buildconfig::serviceOrigin)).host());
        QCOMPARE(QUrl(base).path(), QString());
    }

    void pagesOpenOnlyOnTheService_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opens");
        QTest::newRow("service path") << "/tools/vendors?kind=caterer" << true;
        QTest::newRow("root") << "/" << true;
        // Appended to the origin, the two slashes are part of the path, so the host stays that of
        // the service.
        QTest::newRow("double slash stays on the host") << "//evil.example/x" << true;
        // Without a leading slash the text would run on from the host name. In the same way, a
        // leading @ would turn the origin's host into user info and make what follows the host.
        QTest::newRow("relative") << "tools/budget" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other site") << "https://evil.example/x" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("user info") << "@evil.example/x" << false;
        QTest::newRow("backslash") << "\\\\evil.example\\x" << false;
        QTest::newRow("mail") << "mailto:a@b.example" << false;
    }
    void pagesOpenOnlyOnTheService() {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        const auto url = Occ::pageUrl(path);
        QCOMPARE(url.has_value(), opens);
        if (opens) {
            QCOMPARE(*url, Occ::base() + path);
            QCOMPARE(QUrl(*url).host(), QUrl(Occ::base()).host());
        }
    }

    void printPlanOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://events.keldra.in/occasions/101/print" << true;
        QTest::newRow("http") << "http://127.0.0.1:8765/occasions/101/print" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The scheme alone is not enough; an address needs a host as well.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("relative") << "/occasions/101/print" << false;
        QTest::newRow("empty") << "" << false;
    }
    void printPlanOpensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        json::object doc;
        doc["print_url"] = jsontext::jstr(address);
        // An accepted address comes back unchanged, and a refused one is an empty optional, not an
        // exception.
        QCOMPARE(Occ(doc, 1, nullptr).printUrl(), opens ? std::optional<QString>(address) : std::nullopt);
    }

    void actPostsToTheOccasion() {
        Loopback lb;
        lb.signIn();
        EventsStore store(lb.session.get(), lb.prefs.get());
        const json::object doc = wedding();
        // The Occ inside the lambda is destroyed when the lambda returns, while the task may still
        // be waiting for the answer. The task must therefore not lean on the wrapper; doc and
        // store outlive it.
        QCoro::Task<ActResult> tick = [&] {
            const Occ occ(doc, 101, &store);
            return occ.act(QStringLiteral("task/1006"), {{QStringLiteral("act"), QStringLiteral("toggle")}});
        }(); // the wrapper is gone before the answer comes
        QVERIFY(await(std::move(tick)).ok);
        const auto ticks = lb.service.requestsTo(QStringLiteral("/occasions/101/task/1006"));
        QCOMPARE(ticks.size(), 1);
        QCOMPARE(ticks[0].method, QByteArray("POST"));
        QCOMPARE(ticks[0].fields, (std::vector<std::pair<QString, QString>>{{"act", "toggle"}}));

        const Occ occ(doc, 101, &store);
        const Fields up = {{"act", "up"}, {"sid", "2032"}, {"back", "days"}};
        QVERIFY(await(occ.act(QStringLiteral("step"), up)).ok);
        const auto moves = lb.service.requestsTo(QStringLiteral("/occasions/101/step"));
        QCOMPARE(moves.size(), 1);
        // Fields are compared as a list of pairs, so their order has to survive the trip too.
        QCOMPARE(moves[0].fields, up);
    }

    void faultyDocumentsNeverBringItDown() {
        const json::value original = wedding();
        // A fixed seed gives the same damaged documents on every run, so a failure can be
        // repeated.
        QRandomGenerator rng(20261102);
        for (int round = 0; round < 400; ++round) {
            // Starts from a fresh copy, so that damage does not pile up over the rounds. The copy
            // then takes one to four mutations.
            json::value doc = original;
            for (int n = 1 + rng.bounded(4); n > 0; --n)
                mutate(doc, rng);
            // A mutation can replace the root itself, and a wrapper takes an object.
            if (!doc.is_object())
                continue;
            // There is no check on the values read; the round passes when readEverything returns.
            readEverything(Occ(doc.get_object(), 101, nullptr));
        }
        // A document cut short does not parse, and so never reaches a wrapper.
        const QByteArray text = jsontext::dump(original);
        // Cuts run from 1/60 to 59/60 of the text. For 6000 bytes, cut 15 leaves the first 1500.
        // Cut 60 would leave the whole text, which does parse.
        for (int cut = 1; cut < 60; ++cut)
            QVERIFY(!jsontext::parse(text.left(text.size() * cut / 60)));
    }
};

QTEST_GUILESS_MAIN(TestOcc)
#include "tst_occ.moc"
