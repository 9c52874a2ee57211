#include "support/log_lines.h"
#include "support/loopback.h"

#include "core/store/events_store.h"
#include "core/util/log.h"
#include "standin/accounts.h"
#include "support/fixed_clock.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace std::chrono_literals;
using standin::Failure;
using standin::Reply;

// Lets a Failure travel in a QVariant, which is how a data column of that type reaches QFETCH. The
// macro has to stand at global scope, hence its place before the unnamed namespace.
Q_DECLARE_METATYPE(standin::Failure)

namespace {

// A task's row id is part of the path, while a step or an item is named by a form field, sid or
// iid, on one path shared by the occasion.
const QString kTask1 = QStringLiteral("/occasions/7/task/1");
const QString kStep = QStringLiteral("/occasions/7/step");
const QString kItem = QStringLiteral("/occasions/7/item");
// The paths that kHome and kOcc7 read from differ from the occasion action paths above, which
// carry no /api/v1 prefix.
const QString kHome = QStringLiteral("/api/v1/occasions/home");
const QString kOcc7 = QStringLiteral("/api/v1/occasions/7");
// Enough alone for a task; a step or item needs its sid or iid added, otherwise no row flips on
// screen.
const Fields kToggle{{QStringLiteral("act"), QStringLiteral("toggle")}};

// The starting flags are picked so that a tick is visible in each list: task 1 goes from undone
// and skipped to done, task 2 from done to undone, and item 9 is skipped so that a test can see
// whether ticking clears that. Step 5 has no skipped flag, so flagOf gives -1 for it.
json::object occasionDoc() {
    return json::parse(R"({"occasion":{"id":7,"title":"Wedding"},
        "tasks":[{"id":1,"title":"Book the hall","done":false,"skipped":true},{"id":2,"title":"Cards","done":true}],
        "steps":[{"id":5,"title":"Haldi","done":false}],
        "items":[{"id":9,"title":"Turmeric","got":false,"skipped":true}]})")
        .as_object();
}

// A row's flag: 1 true, 0 false, -1 absent (or no such row or document).
int flagOf(const json::object *doc, const char *rows, qint64 id, const char *flag) {
    // The store's occasion() gives null when it holds no copy, so that case reads as absent
    // instead of crashing the test.
    if (!doc)
        return -1;
    const auto *list = doc->if_contains(rows);
    if (!list || !list->is_array())
        return -1;
    // The id is compared as a JSON value, so a row with the text "5" does not match the number 5.
    // The first matching row decides, and entries that are not objects are passed over.
    for (const auto &row : list->get_array())
        if (row.is_object() && row.get_object().contains("id") &&
            row.get_object().at("id") == json::value(id)) {
            // A flag of another type, such as the text "yes", counts as absent and not as false,
            // which lets a test tell the two apart.
            const auto *v = row.get_object().if_contains(flag);
            return v && v->is_bool() ? int(v->get_bool()) : -1;
        }
    return -1;
}

// Keeps the order in which requests arrived and leaves out the reads, so a test can compare
// exactly which actions were sent.
QStringList pathsOf(const QList<standin::Request> &requests) {
    QStringList out;
    for (const auto &r : requests)
        if (r.method == "POST")
            out << r.path;
    return out;
}

struct Fixture {
    // The service has its occasion, and the store has finished init, before a test body runs.
    // Nobody is signed in yet at that point.
    Fixture() {
        // Short limits keep tests with a stalled reply quick; tests that hold a request open on
        // purpose raise them again.
        lb.api->setTimeouts(300ms, 2s, 2s);
        lb.service.putOccasion(7, occasionDoc());
        store = std::make_unique<EventsStore>(lb.session.get(), lb.prefs.get());
        await(store->init());
    }
    // Signs in with one or two steps, depending on whether the login result carries an mfaToken.
    // QVERIFY returns from this helper alone, so after a failure here the calling test runs on,
    // already marked as failed.
    void signInAs(const char *user, const char *password) {
        const LoginResult r =
            await(lb.session->login(QString::fromLatin1(user), QString::fromLatin1(password)));
        if (r.mfaToken)
            QVERIFY(await(lb.session->verifyMfa(*r.mfaToken, QString::fromLatin1(standin::kTwoStepCode))).ok);
        else
            QVERIFY(r.ok);
    }
    // Loads the occasion as well, because a tick can show on screen only when the store holds a
    // copy to flip.
    void signInWithOccasion() {
        lb.signIn();
        QVERIFY(await(store->loadOccasion(7)));
    }
    // The service's own copy: a change applied twice would show as no change.
    int serviceFlag(const char *rows, qint64 id, const char *flag) {
        return flagOf(lb.service.occasion(7), rows, id, flag);
    }
    ActResult act(const QString &path, const Fields &form = kToggle) { return await(store->act(path, form)); }
    // No connection reaches the service, or connections do again.
    void goOffline(bool offline) {
        // Refusing connections does not close those already open, and the network manager would
        // reuse one and still get through. Dropping its cached connections makes the next request
        // open a new one, in both directions.
        lb.service.refuseConnections(offline);
        lb.api->findChild<QNetworkAccessManager *>()->clearConnectionCache();
    }
    // Queues actions while their paths cannot be reached.
    void queueOffline(const QList<std::pair<QString, Fields>> &actions) {
        // All paths are set to drop before the first action is made, so none of the actions can
        // slip through while the others are being queued.
        for (const auto &[path, form] : actions)
            lb.service.fail(path, Failure{Failure::Drop});
        for (const auto &[path, form] : actions)
            QVERIFY(act(path, form).queued);
        // Both clears come last: the next pass then meets a working service, and request counts
        // taken later leave out these failed first attempts. Any failure a test set before calling
        // this helper is lost too.
        lb.service.clearFailures();
        lb.service.clearRequests();
    }

    // Declared before the store, so it is destroyed after it; the store was given raw pointers to
    // the session and preferences in here.
    Loopback lb;
    std::unique_ptr<EventsStore> store;
};

// The store of a second run over the same preferences and keychain.
struct Restart {
    // Shares the service, the saved preferences and the secrets with the first run but has its own
    // Api and Session. The first store keeps running beside it, so a test can compare the two.
    explicit Restart(Loopback &lb)
        : prefs(lb.reopenPrefs())
        , api(lb.service.origin())
        , session(&api, prefs.get(), &lb.secrets)
        , store(&session, prefs.get()) {
        api.setTimeouts(300ms, 2s, 2s);
        // The session is restored before the store starts, so the store comes up with the
        // signed-in user already known.
        await(session.init());
        await(store.init());
    }
    // Members are built in this order and destroyed in reverse. Session points at api and prefs,
    // and the store at session and prefs, so moving a line would leave one of them with a pointer
    // to something not yet built.
    std::unique_ptr<Prefs> prefs;
    Api api;
    Session session;
    EventsStore store;
};

// The application reads the given clock while this lives.
struct ClockInUse {
    explicit ClockInUse(const Clock &clock) { setAppClock(&clock); }
    ~ClockInUse() { setAppClock(nullptr); }
    ClockInUse(const ClockInUse &) = delete;
    ClockInUse &operator=(const ClockInUse &) = delete;
};

// Searches by prefix because the rest of the key is not fixed for the tests. It returns the raw
// saved text, or nothing when no such key exists. This is the queue that could not be read at
// start, not the actions that setAside() lists after repeated faults.
std::optional<QString> setAsideQueue(const Prefs &prefs) {
    for (const QString &key : prefs.keys())
        if (key.startsWith(EventsStore::kUnreadQueuePrefix))
            return prefs.string(key);
    return std::nullopt;
}

} // namespace

// Every test builds its own service and preferences, so neither a test nor a row of its table
// depends on what ran before it.
class TestStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows one tick through its whole life: shown and queued when the connection drops, read
    // back by a second run, then sent by that run's first load.
    void offlineTickIsQueuedAndSurvivesARestart() {
        Fixture f;
        f.signInWithOccasion();
        f.lb.service.fail(kTask1, Failure{Failure::Drop});
        const ActResult r = f.act(kTask1);
        // A queued action counts as a success for the caller: ok and queued are both set and there
        // is no error text.
        QVERIFY(r.ok && r.queued && !r.error);
        QVERIFY(f.store->offline());
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 1);
        // Task 1 began as skipped; ticking it done clears that flag in the same step.
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "skipped"), 0);
        QCOMPARE(f.store->pendingFor(7), 1);
        QCOMPARE(f.store->pendingFor(8), 0);
        // A reference into the first store's queue. It stays valid for the comparison with the
        // restarted store because the first store is not touched again.
        const PendingOp &op = f.store->queue().front();
        QCOMPARE(op.path, kTask1);
        QCOMPARE(op.form, kToggle);
        // The stamp is a date and time with a fraction of a second and no zone at the end; the
        // anchors make the pattern fail if one is added.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d+$"))
                    .match(op.at)
                    .hasMatch());

        f.lb.service.clearFailures();
        // From here on the request log holds the second run's traffic alone, which the exact
        // comparisons below depend on.
        f.lb.service.clearRequests();
        Restart run(f.lb);
        QCOMPARE(run.store.queue().size(), size_t(1));
        QCOMPARE(run.store.queue().front(), op);
        QCOMPARE(flagOf(run.store.occasion(7), "tasks", 1, "done"), 1);

        // The first load sends the restored queue before it reads.
        await(run.store.loadHome());
        QCOMPARE(pathsOf(f.lb.service.requests()), QStringList{kTask1});
        // The home read is the last request and the tick the one POST, so the queue went out
        // first. In the other order the page would show the state before the tick.
        QCOMPARE(f.lb.service.requests().constLast().path, kHome);
        QVERIFY(run.store.queue().empty());
        QVERIFY(!run.store.offline());
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
        // An emptied queue is saved as an empty array; the key is not removed.
        QCOMPARE(run.prefs->string(EventsStore::kQueueKey), QStringLiteral("[]"));
    }

    // A 400 with a reason is a decision by the service, so the tick is neither kept nor queued,
    // and the store's copy goes back to what the service has.
    void refusedTickIsTakenBackByTheFreshCopy() {
        Fixture f;
        f.signInWithOccasion();
        f.lb.service.answer(kTask1, Reply::error(400, QStringLiteral("This task is locked.")));
        // -2 lies outside what flagOf returns (-1 to 1), so it marks that no notice has come yet
        // and only the first one is recorded.
        int shownFirst = -2;
        QObject::connect(f.store.get(), &EventsStore::occasionChanged, f.store.get(), [&] {
            if (shownFirst == -2)
                shownFirst = flagOf(f.store->occasion(7), "tasks", 1, "done");
        });
        const ActResult r = f.act(kTask1);
        QVERIFY(!r.ok && !r.queued);
        QCOMPARE(r.error, QStringLiteral("This task is locked."));
        // The first notice already showed the tick, before the refusal was known; the line after
        // it shows the tick taken back.
        QCOMPARE(shownFirst, 1);
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 0);
        QVERIFY(f.store->queue().empty());
    }

    // Each row makes one action offline on a fresh fixture and gives the flag expected afterwards.
    // A skipped value of -1 means that flag is not checked, since step 5 has none.
    void localTick_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fields>("form");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("skipped");
        const Fields toggle = kToggle;
        QTest::newRow("task") << kTask1 << toggle << QByteArray("tasks") << 1 << QByteArray("done") << 1 << 0;
        // Task 2 starts as done, so the same toggle takes it to 0.
        QTest::newRow("task undone") << QStringLiteral("/occasions/7/task/2") << toggle << QByteArray("tasks")
                                     << 2 << QByteArray("done") << 0 << 0;
        QTest::newRow("rite") << kStep << Fields{{"act", "toggle"}, {"sid", "5"}, {"back", "days"}}
                              << QByteArray("steps") << 5 << QByteArray("done") << 1 << 0;
        // Without a usable sid the store cannot tell which row is meant. The action is still
        // queued, but step 5 stays at 0; the next row does the same with a sid that is not a
        // number.
        QTest::newRow("rite without sid")
            << kStep << toggle << QByteArray("steps") << 5 << QByteArray("done") << 0 << -1;
        QTest::newRow("rite sid not a number") << kStep << Fields{{"act", "toggle"}, {"sid", "five"}}
                                               << QByteArray("steps") << 5 << QByteArray("done") << 0 << -1;
        // Unlike a task, an item keeps its skipped flag when it is ticked: got becomes 1 and
        // skipped stays 1.
        QTest::newRow("item keeps skipped") << kItem << Fields{{"act", "toggle"}, {"iid", "9"}}
                                            << QByteArray("items") << 9 << QByteArray("got") << 1 << 1;
        // Only a toggle changes the local copy. A skip is queued as well, yet done stays 0 and
        // skipped stays as it was.
        QTest::newRow("skip is no tick")
            << kTask1 << Fields{{"act", "skip"}} << QByteArray("tasks") << 1 << QByteArray("done") << 0 << 1;
    }
    void localTick() {
        QFETCH(QString, path);
        QFETCH(Fields, form);
        QFETCH(QByteArray, rows);
        QFETCH(int, id);
        QFETCH(QByteArray, flag);
        QFETCH(int, expected);
        QFETCH(int, skipped);
        Fixture f;
        f.signInWithOccasion();
        f.lb.service.fail(path, Failure{Failure::Drop});
        QVERIFY(f.act(path, form).queued);
        QCOMPARE(flagOf(f.store->occasion(7), rows.constData(), id, flag.constData()), expected);
        if (skipped >= 0)
            QCOMPARE(flagOf(f.store->occasion(7), rows.constData(), id, "skipped"), skipped);
        // The form reaches the service with all its fields, including ones the local tick has no
        // use for, such as back.
        QCOMPARE(f.lb.service.requestsTo(path).constFirst().fields, form);
        // The copy saved with the queue carries the tick too.
        const auto saved = jsontext::parseObject(
            f.lb.prefs->string(QStringLiteral("ev_occ_7")).value_or(QString()).toUtf8());
        // The saved copy must agree with the queue, or a restart would show the tick as not made
        // while still holding it for sending.
        QVERIFY(saved);
        QCOMPARE(flagOf(&*saved, rows.constData(), id, flag.constData()), expected);
    }

    // A cached document may have any shape, so ticking must neither fail on nor alter what it
    // cannot read. Here tasks is a string, items an object, and steps a mix in which only the last
    // entry has the number 5 as its id.
    void ticksOnADocumentOfWrongTypes() {
        Fixture f;
        f.lb.service.putOccasion(
            7, json::parse(
                   R"({"tasks":"oops","steps":[1,"x",{"id":"5"},{"id":5,"done":"yes"}],"items":{"id":9}})")
                   .as_object());
        f.signInWithOccasion();
        // Taken by value, since the store changes its own copy during the ticks below.
        const json::object before = *f.store->occasion(7);
        // Both actions are queued although neither list holds a row that could flip.
        f.queueOffline({{kTask1, kToggle}, {kItem, {{"act", "toggle"}, {"iid", "9"}}}});
        // Still -1 here, because the row's done is text; the tick below replaces it with a real
        // boolean.
        QCOMPARE(flagOf(f.store->occasion(7), "steps", 5, "done"), -1);
        f.lb.service.fail(kStep, Failure{Failure::Drop});
        QVERIFY(f.act(kStep, {{"act", "toggle"}, {"sid", "5"}}).queued);
        // Only the well-formed row flips; "yes" is not true, so it becomes true.
        QCOMPARE(flagOf(f.store->occasion(7), "steps", 5, "done"), 1);
        QCOMPARE(f.store->occasion(7)->at("tasks"), before.at("tasks"));
        QCOMPARE(f.store->occasion(7)->at("items"), before.at("items"));
    }

    // These actions are refused outright when offline: two occasion actions that are not fit for
    // waiting, a path outside any occasion, and one whose occasion id is not a number.
    void offlineActionsThatCannotWait_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("delete") << QStringLiteral("/occasions/7/delete");
        QTest::newRow("save as way") << QStringLiteral("/occasions/7/save-way");
        QTest::newRow("outside an occasion") << QStringLiteral("/api/v1/library/add");
        QTest::newRow("no occasion id") << QStringLiteral("/occasions/new/task/1");
    }
    void offlineActionsThatCannotWait() {
        QFETCH(QString, path);
        Fixture f;
        f.signInWithOccasion();
        f.lb.service.fail(path, Failure{Failure::Drop});
        QSignalSpy changed(f.store.get(), &EventsStore::queueChanged);
        const ActResult r = f.act(path, {{QStringLiteral("confirm"), QStringLiteral("DELETE")}});
        QVERIFY(!r.ok && !r.queued);
        QCOMPARE(r.error,
                 QStringLiteral("You are offline. This needs the internet — try again when you are online."));
        QVERIFY(f.store->offline());
        QVERIFY(f.store->queue().empty());
        // The key was not written at all, not even as an empty array.
        QVERIFY(!f.lb.prefs->contains(EventsStore::kQueueKey));
        // A notice comes although the queue is still empty, in the same call that leaves the store
        // offline.
        QCOMPARE(changed.count(), 1);
    }

    // Checks that a reload lays the still queued ticks over the service's new copy instead of
    // showing either one alone.
    void freshCopyShowsTheServiceAndTheQueuedTicks() {
        Fixture f;
        f.signInWithOccasion();
        // Refusing connections keeps both ticks away from the service for certain, so neither can
        // have been applied there.
        f.goOffline(true);
        QVERIFY(f.act(kTask1).queued);
        QVERIFY(f.act(kTask1).queued);
        // Two toggles cancel out on screen: 0, then 1, then 0.
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 0);
        f.goOffline(false);
        // Only the action path fails, so the reload cannot send the queue but can still read the
        // occasion.
        f.lb.service.fail(kTask1, Failure{Failure::Drop});
        // Someone else ticks it meanwhile; the reload cannot send the queue but reads the copy.
        (*f.lb.service.occasion(7))["tasks"].as_array()[0].as_object()["done"] = true;
        await(f.store->loadOccasion(7));
        QCOMPARE(f.store->pendingFor(7), 2);
        // The service now has 1 and the two queued toggles take it to 0 and back to 1. Showing the
        // old cached value would give 0.
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 1);
    }

    // The table fixes how a reply is read: only a boolean false in ok is a failure, so a missing
    // ok or the text "false" counts as success, and a location that is not text is ignored.
    void actionReply_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error"); // "-" for none
        QTest::addColumn<QString>("location");
        QTest::newRow("ok") << QByteArray(R"({"ok":true})") << true << "-"
                            << "";
        QTest::newRow("no ok") << QByteArray(R"({})") << true << "-"
                               << "";
        // A failure without a reason gives an empty error text, which is not the same as no error;
        // that is why "-" stands for none in this table.
        QTest::newRow("ok false, no error") << QByteArray(R"({"ok":false})") << false << ""
                                            << "";
        QTest::newRow("ok false with error")
            << QByteArray(R"({"ok":false,"error":"Budget is closed."})") << false << "Budget is closed."
            << "";
        QTest::newRow("ok as text") << QByteArray(R"({"ok":"false"})") << true << "-"
                                    << "";
        QTest::newRow("location") << QByteArray(R"({"ok":true,"location":"/occasions/8"})") << true << "-"
                                  << "/occasions/8";
        QTest::newRow("location not text") << QByteArray(R"({"location":8})") << true << "-"
                                           << "";
        // Nothing says the service had it: not a success (offline outside an occasion).
        QTest::newRow("not json")
            << QByteArray("done") << false
            << "You are offline. This needs the internet — try again when you are online."
            << "";
    }
    void actionReply() {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(QString, location);
        Fixture f;
        f.lb.signIn();
        // A path outside an occasion, so no row can end up in the queue and the result depends on
        // the reply alone.
        const QString path = QStringLiteral("/api/v1/biodata/delete");
        f.lb.service.fail(path, Failure{Failure::Answer, 200, body});
        const ActResult r = f.act(path, {{QStringLiteral("bid"), QStringLiteral("3")}});
        QCOMPARE(r.ok, ok);
        QVERIFY(!r.queued);
        // Turns the table's "-" into a missing value, which a plain empty string could not
        // express.
        QCOMPARE(r.error, error == QLatin1String("-") ? std::nullopt : std::optional<QString>(error));
        QCOMPARE(r.location.value_or(QString()), location);
    }

    // A reply that does not say what became of an occasion action (a proxy's or maintenance page,
    // a body that broke on the way, a redirect away from the service) is no success: the action
    // is queued, and sent once the service answers again.
    void unreadableActionReplyIsQueued_data() {
        QTest::addColumn<Failure>("reply"); // "#" in a Location stands for another port's origin
        const auto answer = [](int status, const QByteArray &body, const QByteArray &type,
                               QList<std::pair<QByteArray, QByteArray>> headers = {}) {
            return Failure{Failure::Answer, status, body, type, -1, std::move(headers)};
        };
        // Status 200 is not enough: without a JSON object in the body, the store cannot know that
        // the service took the action.
        QTest::newRow("maintenance page") << answer(200, "<html>Back soon</html>", "text/html");
        QTest::newRow("array") << answer(200, "[1]", "application/json");
        QTest::newRow("empty") << answer(204, {}, "application/json");
        QTest::newRow("damaged compressed body")
            << answer(200, "\x78\x9c not deflate", "application/json", {{"Content-Encoding", "deflate"}});
        // The redirect leads to /portal, which the test makes answer 200 with a page. Reaching a
        // page that way does not count as success either.
        QTest::newRow("redirect to a page") << answer(302, {}, "text/plain", {{"Location", "/portal"}});
        QTest::newRow("redirect away")
            << answer(307, {}, "text/plain", {{"Location", "#/occasions/7/task/1"}});
    }
    void unreadableActionReplyIsQueued() {
        QFETCH(Failure, reply);
        Fixture f;
        f.signInWithOccasion();
        // A second service on another port, so that a redirect has a different origin to point at.
        standin::Service other;
        other.start();
        // The other service's origin is known only once it has started, so it is put in here and
        // not in the table. The fetched reply is this test's own copy and can be changed.
        for (auto &[name, value] : reply.headers)
            value.replace('#', other.origin().toUtf8());
        f.lb.service.answer(QStringLiteral("/portal"), Reply{200, "<html>Sign in</html>", "text/html", {}});
        f.lb.service.fail(kTask1, reply);
        const ActResult r = f.act(kTask1);
        QVERIFY(r.ok && r.queued && !r.error);
        QCOMPARE(f.store->pendingFor(7), 1);
        QVERIFY(f.store->offline());
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 1);
        // The store shows the tick while the service does not have it yet, so the two differ until
        // the queue is sent.
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 0);
        // A reply of the same kind keeps it waiting; once the service answers, it is sent.
        await(f.store->flush());
        QCOMPARE(f.store->pendingFor(7), 1);
        f.lb.service.clearFailures();
        await(f.store->loadOccasion(7));
        QVERIFY(f.store->queue().empty());
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 1);
        // The other origin received nothing, so the action was not carried along by the redirect.
        QVERIFY(other.requests().isEmpty());
    }

    // A tick that the service applied but whose reply was lost is not sent again to undo itself:
    // before a queued tick that may have reached the service goes out again, the occasion is read,
    // and a tick it already shows leaves the queue unsent.
    void aTickWhoseReplyWasLost_data() {
        // What happens to each attempt, in order: L the service applies it and the reply is lost,
        // S the service never answers (and applies nothing), D the connection drops before the
        // service has it, R no connection can be made; the queue is then sent by a reload that
        // meets an answering service.
        QTest::addColumn<QString>("ticks");     // one character for each tick made on screen
        QTest::addColumn<QString>("queuePass"); // attempts of the first pass over the queue
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("done"); // the task's state at the service, and as shown, at the end
        // One POST in the whole run: the reload finds the task done at the service and removes the
        // tick unsent. Sending it again would toggle it back to 0.
        QTest::newRow("applied, reply lost") << "L"
                                             << "" << 1 << 1;
        // The service has nothing, so the check finds the task undone and the tick goes out a
        // second time: two POSTs, done 1.
        QTest::newRow("not applied, no answer") << "S"
                                                << "" << 2 << 1;
        // L is the first POST and takes the service to 1; D is the second and is dropped. On the
        // reload the first tick is already shown and leaves the queue, while the second still has
        // to undo it, which makes the third POST and ends at 0.
        QTest::newRow("applied, then ticked back offline") << "LD"
                                                           << "" << 3 << 0;
        // D is the first POST. The pass over the queue sends the second, which is applied but its
        // reply is lost, so the reload finds the task done and sends nothing more.
        QTest::newRow("lost again while the queue is sent") << "D"
                                                            << "L" << 2 << 1;
        // A refused connection never becomes a request at the service, so the reload's attempt is
        // the first POST counted.
        QTest::newRow("made with no connection") << "R"
                                                 << "" << 1 << 1;
        // The first tick was applied and leaves the queue unsent; the second, never seen by the
        // service, is sent by the reload: two POSTs, ending at 0.
        QTest::newRow("applied, then ticked back with no connection") << "LR"
                                                                      << "" << 2 << 0;
    }
    void aTickWhoseReplyWasLost() {
        QFETCH(QString, ticks);
        QFETCH(QString, queuePass);
        QFETCH(int, posts);
        QFETCH(int, done);
        Fixture f;
        f.signInWithOccasion();
        const auto failOnce = [&](QChar how) {
            const Failure::Kind kind = how == QLatin1Char('L')   ? Failure::Lose
                                       : how == QLatin1Char('S') ? Failure::Stall
                                                                 : Failure::Drop;
            // The last value limits the failure to one request, so the attempt after it meets a
            // working service again.
            f.lb.service.fail(kTask1, Failure{kind, 500, {}, "application/json", 1});
        };
        for (const QChar how : ticks) {
            const bool refused = how == QLatin1Char('R');
            // R works by refusing connections and sets no failure on the path, since with no
            // connection nothing would use one up.
            if (refused)
                f.goOffline(true);
            else
                failOnce(how);
            // Whatever the way of failing, the caller sees the same result: the store cannot tell
            // a lost reply from a lost request.
            QVERIFY(f.act(kTask1).queued);
            if (refused)
                f.goOffline(false);
        }
        for (const QChar how : queuePass) {
            failOnce(how);
            await(f.store->flush());
            QVERIFY(f.store->offline());
        }
        // This load sends the queue, and for ticks that may have arrived it checks the occasion
        // first.
        await(f.store->loadOccasion(7));
        QVERIFY(f.store->queue().empty());
        QCOMPARE(f.lb.service.requestsTo(kTask1).size(), posts);
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), done);
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), done);
    }

    // A run that ends while a queued tick is on its way leaves it marked, so that the next run
    // checks the occasion before sending it again.
    void aSendCutShortIsCheckedByTheNextRun() {
        Fixture f;
        f.signInWithOccasion();
        // Queued by an earlier run that never reached the service.
        f.lb.prefs->setString(
            EventsStore::kQueueKey,
            QStringLiteral(
                R"([{"path":"/occasions/7/task/1","form":{"act":"toggle"},"at":"x","want":true}])"));
        Restart cut(f.lb);
        // Long limits, so the held request does not time out and put the tick back before the next
        // run has read the preferences.
        cut.api.setTimeouts(10s, 20s, 20s);
        QCOMPARE(cut.store.queue().size(), size_t(1));
        f.lb.service.fail(kTask1, Failure{Failure::Hold});
        // Not awaited here: the pass has to be still on its way when the next run starts.
        auto pass = cut.store.flush();
        QTRY_COMPARE(f.lb.service.requestsTo(kTask1).size(), 1);
        // The run ends here, before the answer: the next one reads what it left.
        Restart next(f.lb);
        // Cleared before the release, so the held request is handled normally and the service
        // applies the tick.
        f.lb.service.clearFailures();
        f.lb.service.release();
        // Finishes the first run's pass while its store still exists.
        await(std::move(pass));
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
        await(next.store.flush());
        QVERIFY(next.store.queue().empty());
        // Still one POST: the next run found the task done and removed its own copy of the tick. A
        // second toggle would have set it back to 0.
        QCOMPARE(f.lb.service.requestsTo(kTask1).size(), 1);
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
    }

    // Each decision of the queue leaves a line when asked for.
    void queueDecisionsLeaveATrace() {
        Fixture f;
        f.signInWithOccasion();
        QVERIFY(!lcQueue().isDebugEnabled());
        // Made after the check that the category is off by default; it collects the category's
        // lines from here on.
        const LogLines log("events.queue");
        f.queueOffline({{kTask1, kToggle},
                        {kStep, {{"act", "toggle"}, {"sid", "5"}}},
                        {kItem, {{"act", "toggle"}, {"iid", "9"}}}});
        // Set after queueOffline, which clears failures. The three actions then meet three
        // outcomes in one pass: the task is sent, the step refused, the item cut off.
        f.lb.service.answer(kStep, Reply::error(400, QStringLiteral("Rite is gone.")));
        f.lb.service.fail(kItem, Failure{Failure::Drop});
        await(f.store->flush());
        const QStringList &lines = log.lines();
        const QString all = lines.join(QLatin1Char('\n'));
        QCOMPARE(lines.filter(QStringLiteral("queued")).size(), 3);
        QVERIFY2(all.contains(QStringLiteral("sent /occasions/7/task/1")), qPrintable(all));
        // The line names the path, the status and the service's own words, so a lost action can be
        // explained from the log.
        QVERIFY2(all.contains(QStringLiteral("dropped /occasions/7/step refused with 400 Rite is gone.")),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("stopped")), qPrintable(all));
    }

    // Three actions are queued, and the outcome of the second decides what becomes of the third. A
    // 400 drops the second and the pass goes on; the other kinds stop the pass with the second
    // still first and the third behind it, hence two left.
    void passOverTheQueue_data() {
        QTest::addColumn<int>(
            "kind"); // second action: 0 refused 400, 1 refused 401, 2 refused 503, 3 dropped
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("offline");
        const QStringList all{kTask1, kStep, kItem};
        const QStringList two{kTask1, kStep};
        QTest::newRow("refused: dropped") << 0 << all << 0 << true << false;
        // The session ends, but the queue is kept: the two unsent actions wait for the user to
        // sign in again.
        QTest::newRow("401: session ends") << 1 << two << 2 << false << true;
        // The service did answer, yet a 503 is treated like a lost connection: the action waits
        // and the store counts as offline.
        QTest::newRow("server fault: waits") << 2 << two << 2 << true << true;
        QTest::newRow("unreachable: waits") << 3 << two << 2 << true << true;
    }
    void passOverTheQueue() {
        QFETCH(int, kind);
        QFETCH(QStringList, posted);
        QFETCH(int, left);
        QFETCH(bool, signedIn);
        QFETCH(bool, offline);
        Fixture f;
        f.signInWithOccasion();
        f.queueOffline({{kTask1, kToggle},
                        {kStep, {{"act", "toggle"}, {"sid", "5"}}},
                        {kItem, {{"act", "toggle"}, {"iid", "9"}}}});
        if (kind == 0)
            f.lb.service.answer(kStep, Reply::error(400, QStringLiteral("Rite is gone.")));
        if (kind == 1)
            f.lb.service.answer(kStep, Reply::error(401, QStringLiteral("Not signed in."), "detail"));
        if (kind == 2)
            f.lb.service.fail(kStep, Failure{Failure::Answer, 503, "<html>busy</html>", "text/html"});
        if (kind == 3)
            f.lb.service.fail(kStep, Failure{Failure::Drop});
        await(f.store->flush());
        // The network stack may repeat a request whose connection closed before any reply.
        QStringList sent = pathsOf(f.lb.service.requests());
        // Keeps the first of each path, so the order is still checked while a repeat by the
        // network stack does no harm.
        sent.removeDuplicates();
        QCOMPARE(sent, posted);
        QCOMPARE(int(f.store->queue().size()), left);
        if (left)
            QCOMPARE(f.store->queue().front().path, kStep);
        QCOMPARE(f.lb.session->signedIn(), signedIn);
        QCOMPARE(f.store->offline(), offline);
        const auto stored =
            jsontext::parse(f.lb.prefs->string(EventsStore::kQueueKey).value_or(QString()).toUtf8());
        QVERIFY(stored && stored->is_array());
        // The saved queue must match the one in memory after any outcome. If it lagged behind, a
        // restart would repeat actions already sent.
        QCOMPARE(int(stored->as_array().size()), left);
    }

    void aTickSendsOneNoticeForItsOccasion_data() {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("queueNotices");
        QTest::newRow("sent") << false << 0;
        QTest::newRow("queued") << true << 1;
    }
    // Counts the signals for one tick, because each extra notice makes the views redraw. Occasion
    // 8 and the home document are loaded so that a stray notice for them would show.
    void aTickSendsOneNoticeForItsOccasion() {
        QFETCH(bool, offline);
        QFETCH(int, queueNotices);
        Fixture f;
        f.lb.service.putOccasion(8, occasionDoc());
        f.signInWithOccasion();
        QVERIFY(await(f.store->loadOccasion(8)));
        await(f.store->loadHome());
        // Online, the reply is held so that the moment between showing the tick and hearing from
        // the service can be looked at.
        f.lb.service.fail(kTask1, offline ? Failure{Failure::Drop} : Failure{Failure::Hold, 200, {}, "", 1});
        QSignalSpy occasion(f.store.get(), &EventsStore::occasionChanged);
        QSignalSpy home(f.store.get(), &EventsStore::homeChanged);
        QSignalSpy queue(f.store.get(), &EventsStore::queueChanged);
        QSignalSpy busy(f.store.get(), &EventsStore::busyChanged);
        // The task is not awaited yet. A QCoro task runs at once up to its first wait, so the
        // local tick has already been made on the next line.
        QCoro::Task<ActResult> tick = f.store->act(kTask1, kToggle);
        // The tick shows at once: one notice, for that occasion only.
        QCOMPARE(occasion.count(), 1);
        QCOMPARE(queue.count(), 0);
        if (!offline) {
            QTRY_COMPARE(f.lb.service.requestsTo(kTask1).size(), 1);
            QCOMPARE(occasion.count(), 1);
            f.lb.service.release();
        }
        const ActResult r = await(std::move(tick));
        QVERIFY(r.ok);
        QCOMPARE(r.queued, offline);
        QCOMPARE(queue.count(), queueNotices);
        // Sent: the service's copy, with its figures worked out again, is one more notice; the
        // same copy read again is none.
        QCOMPARE(occasion.count(), offline ? 1 : 2);
        // Offline, the path still drops, so the tick stays queued; the service's 0 with that tick
        // laid over it equals what is already shown, and no notice is due.
        await(f.store->loadOccasion(7));
        QCOMPARE(occasion.count(), offline ? 1 : 2);
        for (const QVariantList &notice : occasion)
            QCOMPARE(notice.first().toLongLong(), qint64(7));
        QCOMPARE(home.count(), 0);
        // Neither a tick nor the reload of an occasion raises busyChanged; loadHome does.
        QCOMPARE(busy.count(), 0);
    }

    void queuedActionIsStampedByTheClock() {
        const FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15, 250)));
        // The clock is set for the whole process, so it has to be taken back before this function
        // ends.
        setAppClock(&clock);
        Fixture f;
        f.signInWithOccasion();
        f.queueOffline({{kTask1, kToggle}});
        // The clock is a local object; a test that ran later would otherwise read it after it is
        // gone.
        setAppClock(nullptr);
        // Written as given by the clock, with milliseconds and no zone.
        QCOMPARE(f.store->queue().front().at, QStringLiteral("2026-03-01T09:30:15.250"));
    }

    // Each character is one pass: 5 the first action is refused with a server fault, d its
    // connection drops, o the service takes it.
    void serverFaultsSetAnActionAside_data() {
        QTest::addColumn<QString>("passes");
        QTest::addColumn<bool>("setAside");
        // Five server faults in a row are the limit at which an action is taken out of the queue.
        QTest::newRow("five passes in a row") << "55555" << true;
        QTest::newRow("a passing fault") << "5555o" << false;
        // Also five faults, but the dropped connection after the fourth starts the count again, so
        // the last one counts as the first and the action stays.
        QTest::newRow("the row broken by a drop") << "5555d5" << false;
    }
    void serverFaultsSetAnActionAside() {
        QFETCH(QString, passes);
        QFETCH(bool, setAside);
        Fixture f;
        f.signInWithOccasion();
        // The item stands behind the failing task, which shows whether the queue is held up or
        // moves on.
        f.queueOffline({{kTask1, kToggle}, {kItem, {{"act", "toggle"}, {"iid", "9"}}}});
        QSignalSpy aside(f.store.get(), &EventsStore::actionSetAside);
        for (const QChar pass : passes) {
            // Clearing first leaves each pass with just its own failure, so o needs no branch of
            // its own.
            f.lb.service.clearFailures();
            if (pass == QLatin1Char('5'))
                f.lb.service.fail(kTask1,
                                  Failure{Failure::Answer, 503, R"({"error":"Planner under maintenance."})"});
            if (pass == QLatin1Char('d'))
                f.lb.service.fail(kTask1, Failure{Failure::Drop});
            await(f.store->flush());
        }
        QCOMPARE(aside.count(), int(setAside));
        if (setAside) {
            // The signal carries the service's reason, so the user can be told why the change was
            // not taken.
            QCOMPARE(aside.first().first().toString(), QStringLiteral("Planner under maintenance."));
            // Kept under a key of its own, and the rest was sent.
            QCOMPARE(f.store->setAside().size(), size_t(1));
            QCOMPARE(f.store->setAside().front().path, kTask1);
            QVERIFY(f.store->queue().empty());
            // The same pass that put the task aside went on to the item.
            QCOMPARE(f.serviceFlag("items", 9, "got"), 1);
            QCOMPARE(f.lb.prefs->string(EventsStore::kQueueKey), QStringLiteral("[]"));
            // Never sent again.
            f.lb.service.clearFailures();
            await(f.store->flush());
            // One request for each of the five passes; the sixth flush adds none. The attempt made
            // while queueing was cleared from the log.
            QCOMPARE(f.lb.service.requestsTo(kTask1).size(), 5);
            QCOMPARE(f.serviceFlag("tasks", 1, "done"), 0);
        } else if (passes.endsWith(QLatin1Char('o'))) {
            QVERIFY(f.store->queue().empty());
            QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
        } else {
            // Still first, and nothing after it has gone out.
            QCOMPARE(f.store->queue().front().path, kTask1);
            // A waiting action holds back those behind it, so that the order in which the user
            // made them is kept.
            QVERIFY(f.lb.service.requestsTo(kItem).isEmpty());
        }
        // True only when something is set aside exactly in the rows that expect it.
        QVERIFY(f.store->setAside().empty() != setAside);
    }

    // After a server fault the queue tries again by itself once the clock has moved on, never
    // before; each further fault in a row doubles the wait.
    void oneSenderAtATime() {
        Fixture f;
        f.signInWithOccasion();
        f.queueOffline({{kTask1, kToggle}, {kItem, {{"act", "toggle"}, {"iid", "9"}}}});
        // Five callers start without waiting, and each of them may want to send the queue. Two
        // passes side by side would send every toggle twice and so undo it.
        auto first = f.store->flush();
        auto second = f.store->flush();
        auto home = f.store->loadHome();
        auto occasion = f.store->loadOccasion(7);
        auto third = f.store->flush();
        // Awaits a later caller before the first: a flush that joins a running pass must not
        // return until that pass is done, which the empty queue below proves.
        await(std::move(second));
        // It completed with the running pass.
        QVERIFY(f.store->queue().empty());
        await(std::move(third));
        await(std::move(home));
        await(std::move(occasion));
        // All five tasks are awaited before the fixture goes away, since they work on its store.
        await(std::move(first));
        QCOMPARE(f.lb.service.requestsTo(kTask1).size(), 1);
        QCOMPARE(f.lb.service.requestsTo(kItem).size(), 1);
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
        QCOMPARE(f.serviceFlag("items", 9, "got"), 1);
    }

    // Runs without signing in: a flush with nothing to send makes no request and raises no notice.
    void emptyQueueSendsNothing() {
        Fixture f;
        QSignalSpy queueChanged(f.store.get(), &EventsStore::queueChanged);
        QSignalSpy occasionChanged(f.store.get(), &EventsStore::occasionChanged);
        await(f.store->flush());
        QCOMPARE(queueChanged.count(), 0);
        QCOMPARE(occasionChanged.count(), 0);
        QVERIFY(f.lb.service.requests().isEmpty());
    }

    // The status decides, not the wording: a 404 removes the copy whatever its text says, and "Not
    // Found" with a 400 does not. While the store is marked offline even a 404 is not believed.
    void goneOccasionLeavesTheCache_data() {
        // 0 online, 1 marked offline, 2 another refusal, 3 404 in other words, 4 "Not Found" with
        // another status, 5 a captive portal's page
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("kept");
        QTest::newRow("not found") << 0 << false;
        QTest::newRow("not found while offline") << 1 << true;
        QTest::newRow("server fault") << 2 << true;
        QTest::newRow("404 in other words") << 3 << false;
        QTest::newRow("not found text, status 400") << 4 << true;
        QTest::newRow("portal page") << 5 << true;
    }
    void goneOccasionLeavesTheCache() {
        QFETCH(int, kind);
        QFETCH(bool, kept);
        Fixture f;
        f.signInWithOccasion();
        QVERIFY(f.lb.prefs->contains(QStringLiteral("ev_occ_7")));
        f.lb.service.removeOccasion(7);
        // A dropped request to an unrelated path marks the store offline before the occasion is
        // asked for.
        if (kind == 1) {
            f.lb.service.fail(QStringLiteral("/gone"), Failure{Failure::Drop});
            QVERIFY(!await(f.store->fetch(QStringLiteral("/gone"))));
            QVERIFY(f.store->offline());
        }
        if (kind == 2)
            f.lb.service.fail(kOcc7, Failure{Failure::Answer, 500, "{}"});
        if (kind == 3)
            f.lb.service.fail(kOcc7, Failure{Failure::Answer, 404, R"({"detail":"No such occasion."})"});
        if (kind == 4)
            f.lb.service.fail(kOcc7, Failure{Failure::Answer, 400, R"({"detail":"Not Found"})"});
        if (kind == 5) {
            // The occasion exists again here, and only the page stands in front of it. A 200 that
            // is not an occasion must not replace or remove the copy.
            f.lb.service.putOccasion(7, occasionDoc());
            f.lb.service.fail(kOcc7, Failure{Failure::Answer, 200, "<html>Sign in</html>", "text/html"});
        }
        const auto doc = await(f.store->loadOccasion(7));
        // The returned document, the copy in memory and the saved one must agree. When the reload
        // fails but the copy is kept, the caller still gets that copy.
        QCOMPARE(bool(doc), kept);
        QCOMPARE(f.store->occasion(7) != nullptr, kept);
        QCOMPARE(f.lb.prefs->contains(QStringLiteral("ev_occ_7")), kept);
    }

    // Each row first loads a good home document, then meets a bad reply. In no row is the saved
    // copy replaced; what differs is whether the store counts as offline, which error it reports
    // and whether the session lives on.
    void badHomeReplies_data() {
        // 0 200 not JSON, 1 502 page, 2 dropped, 3 stalled, 4 401, 5 too large, 6 200 other JSON
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("lastError");
        // A captive portal's page, and JSON that is not a home document: the saved copy stays.
        QTest::newRow("not json") << 0 << false << false << "";
        // The 502 page has no readable reason, so a general text with the status is reported.
        QTest::newRow("gateway page") << 1 << false << false << "Something went wrong (502).";
        QTest::newRow("dropped") << 2 << false << true << "";
        QTest::newRow("stalled") << 3 << false << true << "";
        QTest::newRow("session over") << 4 << false << false << "Not signed in.";
        // A reply over the size limit is cut off by the client, and the store treats it like a
        // lost connection.
        QTest::newRow("too large") << 5 << false << true << "";
        QTest::newRow("not a home document") << 6 << false << false << "";
    }
    void badHomeReplies() {
        QFETCH(int, kind);
        QFETCH(bool, replaced);
        QFETCH(bool, offline);
        QFETCH(QString, lastError);
        Fixture f;
        f.lb.signIn();
        await(f.store->loadHome());
        QVERIFY(f.store->home() && f.store->home()->contains("occasions"));
        switch (kind) {
        case 0:
            f.lb.service.fail(kHome, Failure{Failure::Answer, 200, "<html>hi</html>", "text/html"});
            break;
        case 1:
            f.lb.service.fail(kHome, Failure{Failure::Answer, 502, "<html>bad gateway</html>", "text/html"});
            break;
        case 2:
            f.lb.service.fail(kHome, Failure{Failure::Drop});
            break;
        case 3:
            f.lb.service.fail(kHome, Failure{Failure::Stall});
            break;
        case 4:
            f.lb.service.fail(kHome, Failure{Failure::Answer, 401, R"({"detail":"Not signed in."})"});
            break;
        case 5:
            // The limit is lowered only after the good load. The body of more than 4096 bytes then
            // goes well over 512.
            f.lb.api->setMaxReplyBytes(512);
            f.lb.service.answer(kHome, Reply::json(json::object{{"occasions", std::string(4096, 'x')}}));
            break;
        case 6:
            // Valid JSON but without occasions, so being readable is not enough to take the good
            // copy's place.
            f.lb.service.answer(kHome, Reply::json(json::object{{"portal", "Sign in to the hotel network"}}));
            break;
        }
        // A copy by value, taken before the second load, to compare with whatever the store holds
        // afterwards.
        const json::object saved = *f.store->home();
        QSignalSpy busy(f.store.get(), &EventsStore::busyChanged);
        await(f.store->loadHome());
        QVERIFY(!f.store->loading());
        // One notice when loading begins and one when it ends, also when the load fails; loading()
        // must not stay set.
        QCOMPARE(busy.count(), 2);
        QVERIFY(f.store->home());
        QCOMPARE(*f.store->home() != saved, replaced);
        const auto stored =
            jsontext::parseObject(f.lb.prefs->string(EventsStore::kHomeKey).value_or(QString()).toUtf8());
        QVERIFY(stored);
        QCOMPARE(*stored != saved, replaced);
        QCOMPARE(f.store->offline(), offline);
        QCOMPARE(f.store->lastError().value_or(QString()), lastError);
        // Only the 401 ends the session; the other failures leave the user signed in.
        QCOMPARE(f.lb.session->signedIn(), kind != 4);
    }

    // Follows two users on one device: the first leaves a queued tick, the second must neither see
    // nor send it, and the first finds it again on coming back.
    void eachUserKeepsTheirOwnData() {
        Fixture f;
        f.signInWithOccasion();
        await(f.store->loadHome());
        f.lb.service.fail(kTask1, Failure{Failure::Drop});
        QVERIFY(f.act(kTask1).queued);
        QCOMPARE(f.store->owner(), QStringLiteral("demo"));

        // Signing out alone changes nothing.
        await(f.lb.session->logout());
        // Data belongs to the last user until someone else signs in, so it can still be shown
        // while signed out.
        QVERIFY(f.store->home() && f.store->occasion(7));
        QCOMPARE(f.store->pendingFor(7), 1);

        // Another user sees none of it and never sends it.
        f.lb.service.clearFailures();
        f.lb.service.clearRequests();
        // The spies are set before the sign-in because the change of owner happens during it.
        QSignalSpy homeChanged(f.store.get(), &EventsStore::homeChanged);
        QSignalSpy occasionChanged(f.store.get(), &EventsStore::occasionChanged);
        f.signInAs(standin::kTwoStepUser, standin::kTwoStepPassword);
        QVERIFY(homeChanged.count() >= 1);
        // The views must hear that the copy they show is gone; without this notice the first
        // user's occasion would stay on screen.
        QVERIFY(occasionChanged.contains(QVariantList{qint64(7)}));
        QCOMPARE(f.store->owner(), QString::fromLatin1(standin::kTwoStepUser));
        QVERIFY(!f.store->home());
        QVERIFY(!f.store->occasion(7));
        QVERIFY(f.store->queue().empty());
        await(f.store->loadHome());
        await(f.store->flush());
        // Neither a load nor an explicit flush by the second user sends the tick, which would
        // otherwise run under the wrong account.
        QVERIFY(f.lb.service.requestsTo(kTask1).isEmpty());
        QVERIFY(f.store->home());

        // It stays that way across a restart.
        {
            // The change of owner is saved as well, so a restart does not bring the first user's
            // data back.
            Restart run(f.lb);
            QCOMPARE(run.store.owner(), QString::fromLatin1(standin::kTwoStepUser));
            QVERIFY(run.store.queue().empty());
            QVERIFY(!run.store.occasion(7));
        }

        // The first user gets everything back, and their change goes out under their session.
        await(f.lb.session->logout());
        f.signInAs(standin::kDemoUser, standin::kDemoPassword);
        QCOMPARE(f.store->pendingFor(7), 1);
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 1);
        QVERIFY(f.store->home());
        await(f.store->flush());
        const auto sent = f.lb.service.requestsTo(kTask1);
        QCOMPARE(sent.size(), 1);
        // The tick reaches the service under the session of the user who made it.
        QCOMPARE(f.lb.service.userOf(sent.constFirst()), QString::fromLatin1(standin::kDemoUser));
        QCOMPARE(f.serviceFlag("tasks", 1, "done"), 1);
        QVERIFY(f.store->queue().empty());
    }

    void handOverWhileAChangeIsOnTheWay_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("left");
        QTest::newRow("delivered") << 200 << 0;
        QTest::newRow("server fault") << 503 << 1;
    }
    // Changes the user while the first user's tick is still without an answer. The outcome has to
    // be written to the first user's queue, though a different owner is active when it arrives.
    void handOverWhileAChangeIsOnTheWay() {
        QFETCH(int, status);
        QFETCH(int, left);
        Fixture f;
        // The request is held across a logout and a login, so the limits must outlast both.
        f.lb.api->setTimeouts(5s, 10s, 10s);
        f.signInWithOccasion();
        f.queueOffline({{kTask1, kToggle}});
        f.lb.service.fail(kTask1, Failure{Failure::Hold});
        auto pass = f.store->flush();
        QTRY_COMPARE(f.lb.service.requestsTo(kTask1).size(), 1);

        await(f.lb.session->logout());
        f.signInAs(standin::kTwoStepUser, standin::kTwoStepPassword);
        // The order matters: the hold is taken off and the reply chosen before the release, so the
        // waiting request gets that reply.
        f.lb.service.clearFailures();
        if (status != 200)
            f.lb.service.answer(kTask1, Reply::error(status, QStringLiteral("Busy.")));
        f.lb.service.release();
        await(std::move(pass));
        // The second user's queue stays empty, also after the 503, where the tick goes back to
        // waiting.
        QVERIFY(f.store->queue().empty());

        await(f.lb.session->logout());
        f.signInAs(standin::kDemoUser, standin::kDemoPassword);
        // The first user finds the result: nothing left when it was delivered, the tick still
        // waiting after the 503.
        QCOMPARE(f.store->pendingFor(7), left);
        QCOMPARE(f.lb.service.requestsTo(kTask1).size(), 1);
    }

    void storedDataAtStart_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("homeRead");
        QTest::addColumn<int>("restored");
        QTest::addColumn<bool>("setAside");
        // A queue entry without a want field is still read.
        const QString good =
            QStringLiteral(R"([{"path":"/occasions/7/task/1","form":{"act":"toggle"},"at":"x"}])");
        const QString home = QStringLiteral(R"({"occasions":[]})");
        QTest::newRow("all readable") << home << good << true << 1 << false;
        QTest::newRow("home unreadable") << QStringLiteral("{oops") << good << false << 1 << false;
        // A queue that cannot be read is not thrown away: nothing is restored and its text is kept
        // under another key.
        QTest::newRow("queue not json") << home << QStringLiteral("[{") << true << 0 << true;
        QTest::newRow("queue an object") << home << QStringLiteral("{}") << true << 0 << true;
        QTest::newRow("path a number")
            << home << QStringLiteral(R"([{"path":5,"form":{}}])") << true << 0 << true;
        // One bad element rejects the whole queue, so the valid first entry is not restored on its
        // own.
        QTest::newRow("one bad element")
            << home << QStringLiteral(R"([{"path":"/occasions/7/step","form":{}},1])") << true << 0 << true;
    }
    void storedDataAtStart() {
        QFETCH(QString, home);
        QFETCH(QString, queue);
        QFETCH(bool, homeRead);
        QFETCH(int, restored);
        QFETCH(bool, setAside);
        // Uses Loopback directly, since Fixture would start its store before the test could write
        // the saved data.
        Loopback lb;
        lb.prefs->setString(EventsStore::kHomeKey, home);
        lb.prefs->setString(EventsStore::kQueueKey, queue);
        lb.prefs->setString(QStringLiteral("ev_occ_7"), QString::fromUtf8(jsontext::dump(occasionDoc())));
        // Same prefix, but no number after it: init has to get past this key and still load
        // occasion 7.
        lb.prefs->setString(QStringLiteral("ev_occ_x"), QStringLiteral("{}"));
        lb.service.putOccasion(7, occasionDoc());
        EventsStore store(lb.session.get(), lb.prefs.get());
        QSignalSpy homeChanged(&store, &EventsStore::homeChanged);
        QSignalSpy queueChanged(&store, &EventsStore::queueChanged);
        await(store.init());
        QCOMPARE(homeChanged.count(), 1);
        // Each signal comes once from init, also when the data behind it could not be read.
        QCOMPARE(queueChanged.count(), 1);
        QCOMPARE(bool(store.home()), homeRead);
        QCOMPARE(int(store.queue().size()), restored);
        QVERIFY(store.occasion(7));
        // The text is kept exactly as it was, so nothing of the user's changes is lost.
        QCOMPARE(setAsideQueue(*lb.prefs), setAside ? std::optional<QString>(queue) : std::nullopt);
        if (!setAside)
            return;
        // The next queue saved does not replace what was set aside.
        lb.signIn();
        lb.service.fail(kTask1, Failure{Failure::Drop});
        QVERIFY(await(store.act(kTask1, kToggle)).queued);
        // Read through reopened preferences, so this checks what was stored and not just what is
        // in memory.
        QCOMPARE(setAsideQueue(*lb.reopenPrefs()), queue);
        QCOMPARE(store.queue().size(), size_t(1));
    }

    // Saying "queued" is a promise that the change survives a restart. If the queue cannot be
    // saved, the action must fail as offline and its tick must be taken back.
    void queueThatCannotBeWrittenIsNotQueued() {
        Fixture f;
        f.signInWithOccasion();
        {
            // The disk refuses the queue from now on.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
            db.setDatabaseName(f.lb.dir.filePath(QStringLiteral("prefs.sqlite")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'ev_queue' "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
            db.close();
        }
        // Stands outside the block on purpose: the query and the database handle must be gone
        // before Qt may remove the connection.
        QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
        f.lb.service.fail(kTask1, Failure{Failure::Drop});
        const ActResult r = f.act(kTask1);
        QVERIFY(!r.ok && !r.queued);
        QCOMPARE(r.error, EventsStore::kOfflineText);
        QVERIFY(f.store->queue().empty());
        QCOMPARE(f.store->pendingFor(7), 0);
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "done"), 0);
        // The whole row goes back, not just done: skipped was cleared by the tick and is set
        // again.
        QCOMPARE(flagOf(f.store->occasion(7), "tasks", 1, "skipped"), 1);
        Restart run(f.lb);
        QVERIFY(run.store.queue().empty());
        // The saved copy was put back too, so the next run shows no tick that nothing would ever
        // send.
        QCOMPARE(flagOf(run.store.occasion(7), "tasks", 1, "done"), 0);
    }
};

// A test without windows still needs an application object, because replies and timers arrive
// through its event loop. The moc file is included below since the class with Q_OBJECT is defined
// in this source file.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
