/*
 * Tests how a session signs in, is checked at start, expires and signs out, against a loopback
 * service that answers over real requests. Each test builds its own Loopback, which joins the
 * service, Api, preferences, keychain and Session, so no state passes between tests. A test first
 * scripts the service's replies, then awaits a Session call, then compares the places that must
 * agree: the session's user, the token in Api, the keychain, the preferences and the requests the
 * service recorded. Restart plays a second run over the same stores, and SilentSecretStore a
 * keychain that does not answer until told to.
 */
#include "support/log_lines.h"
#include "support/loopback.h"

#include "standin/accounts.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTimer>

#include <coroutine>
#include <utility>
#include <vector>

using standin::Failure;
using standin::Reply;

namespace {

// Compared word for word with the session's error, so a new wording there has to be made here too.
const QString kUnreachable = QStringLiteral("Could not reach the server. Check your internet connection.");
const QString kLogin = QStringLiteral("/api/v1/auth/login");
const QString kMe = QStringLiteral("/api/v1/auth/me");

// Gives an empty string when the keychain holds no token, so a caller that needs one checks for
// that first.
QString storedToken(const Loopback &lb) {
    return lb.secrets.contents().value(Session::kTokenName);
}

// No preference holds the token, under any key.
bool prefsFreeOf(const Prefs &prefs, const QString &token) {
    // Searches inside each value, so a token wrapped in a longer text is found too. An empty token
    // is contained in every string and would give false as soon as there is one key.
    for (const QString &key : prefs.keys())
        if (prefs.string(key).value_or(QString()).contains(token))
            return false;
    return true;
}

// A second run over the same preferences and keychain.
struct Restart {
    explicit Restart(Loopback &lb)
        : prefs(lb.reopenPrefs())
        , api(lb.service.origin())
        , session(&api, prefs.get(), &lb.secrets) {}
    // The order of these members matters: session takes pointers to the other two, so they are
    // built before it and destroyed after it. The keychain stays with the Loopback, which must
    // outlive this object.
    std::unique_ptr<Prefs> prefs;
    Api api;
    Session session;
};

// A keychain that waits for a prompt: every step hangs until it is answered, a read finding what
// answer() says.
class SilentSecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override {
        co_await Prompt{this};
        // Read only after the step resumes, so it is the value that answer() has just set.
        co_return m_found;
    }
    // Reports failure once answered, whatever answer() was given; only a read makes use of the
    // found value.
    QCoro::Task<bool> write(QString, QString) override {
        co_await Prompt{this};
        co_return false;
    }
    QCoro::Task<bool> remove(QString) override {
        co_await Prompt{this};
        co_return false;
    }
    // Answers the steps waiting, there and then.
    void answer(std::optional<QString> found) {
        // Set before any step resumes, since a resumed read returns it at once.
        m_found = std::move(found);
        // The list is emptied before the loop starts. A resumed caller may ask the keychain again
        // at once, and that new step goes into the fresh list: it neither disturbs this loop nor
        // gets this answer, but waits for the next one.
        for (const std::coroutine_handle<> step : std::exchange(m_waiting, {}))
            step.resume();
    }
    // Ends the steps still waiting, long after their callers gave up.
    void answerNow() {
        answer(std::nullopt);
        // Runs the event loop briefly, so that work queued by the resumed callers can finish
        // before the test's objects go.
        QTest::qWait(20);
    }

private:
    // Never ready, so each step suspends and control returns to whoever called or resumed it. The
    // handles are only noted, not owned: a step that nobody answers stays suspended.
    struct Prompt {
        SilentSecretStore *store;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> step) { store->m_waiting.push_back(step); }
        void await_resume() const noexcept {}
    };
    std::optional<QString> m_found;
    std::vector<std::coroutine_handle<>> m_waiting;
};

} // namespace

// Qt Test runs each private slot as a test, and one with a twin named _data once for each row of
// that twin.
class TestSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInKeepsTheTokenInTheKeychainOnly() {
        Loopback lb;
        QSignalSpy changed(lb.session.get(), &Session::changed);
        // The blanks around the name must be gone both from the request and from the remembered
        // user, while the password goes as typed.
        const LoginResult r = await(lb.session->login(QStringLiteral("  demo "), QStringLiteral("demo1234")));
        QVERIFY(r.ok);
        QVERIFY(!r.error && !r.mfaToken);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(lb.session->user(), QStringLiteral("demo"));
        const auto sent = lb.service.requestsTo(kLogin).constFirst();
        QCOMPARE(sent.field(QStringLiteral("username")), QStringLiteral("demo"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));

        const QString token = storedToken(lb);
        QVERIFY(!token.isEmpty());
        QCOMPARE(lb.api->token(), token);
        QCOMPARE(lb.prefs->string(Session::kUserKey), QStringLiteral("demo"));
        QVERIFY(prefsFreeOf(*lb.prefs, token));
        // Looks again through freshly opened preferences, as the next run would see them.
        QVERIFY(prefsFreeOf(*lb.reopenPrefs(), token));

        // An ordinary request carries the token as a cookie, here under the default name because
        // the reply was not scripted to give another.
        await(lb.api->get(QStringLiteral("/api/v1/occasions/home")));
        QCOMPARE(lb.service.requests().constLast().cookie(QStringLiteral("mivo_session")), token);
    }

    void twoStepCode() {
        Loopback lb;
        const LoginResult first = await(lb.session->login(QString::fromLatin1(standin::kTwoStepUser),
                                                          QString::fromLatin1(standin::kTwoStepPassword)));
        // A third outcome beside success and failure: not ok, yet no error. The caller knows that
        // a code is wanted by the mfaToken alone.
        QVERIFY(!first.ok);
        QVERIFY(!first.error);
        QVERIFY(first.mfaToken && !first.mfaToken->isEmpty());
        QVERIFY(!lb.session->signedIn());
        // Nothing is kept until the code has been accepted.
        QVERIFY(lb.secrets.contents().isEmpty());

        // A wrong code does not use up the first step: the same mfaToken is sent again below and
        // then succeeds.
        const LoginResult wrong = await(lb.session->verifyMfa(*first.mfaToken, QStringLiteral("000000")));
        QVERIFY(!wrong.ok);
        QCOMPARE(wrong.error, QStringLiteral("Wrong code."));

        const LoginResult right = await(lb.session->verifyMfa(*first.mfaToken, QStringLiteral(" 123456 ")));
        QVERIFY(right.ok);
        QCOMPARE(lb.session->user(), QString::fromLatin1(standin::kTwoStepUser));
        // The last request, because the first one to this path carried the wrong code.
        const auto sent = lb.service.requestsTo(QStringLiteral("/api/v1/auth/mfa")).constLast();
        QCOMPARE(sent.field(QStringLiteral("code")), QStringLiteral("123456"));
        QCOMPARE(sent.field(QStringLiteral("mfa_token")), *first.mfaToken);
    }

    void wrongPassword() {
        Loopback lb;
        const LoginResult r = await(lb.session->login(QStringLiteral("demo"), QStringLiteral("nope")));
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("Wrong username or password."));
        QVERIFY(!lb.session->signedIn());
    }

    // Each step of the session leaves a line when asked for, and no line carries a password,
    // the token or who signed in.
    void sessionStepsLeaveATrace() {
        // Created before the session's first step, so that no line is missed.
        const LogLines log("events.session");
        Loopback lb;
        await(lb.session->login(QStringLiteral("demo"), QStringLiteral("nope")));
        QVERIFY(await(lb.session->login(QStringLiteral("demo"), QStringLiteral("demo1234"))).ok);
        const QString token = storedToken(lb);
        // Comes before expired(), because the check at start needs a token and a user still
        // remembered.
        Restart next(lb);
        await(next.session.init());
        await(lb.session->expired());
        // Joined into one text, so the checks below ask only whether a line is present, not in
        // which order.
        const QString all = log.lines().join(QLatin1Char('\n'));
        for (const char *step : {"/api/v1/auth/login refused", "/api/v1/auth/login signed in",
                                 "check at start: the session holds", "401: the session ends"})
            QVERIFY2(all.contains(QLatin1String(step)), qPrintable(all));
        // "demo" covers the user name and, being the start of "demo1234", the accepted password as
        // well.
        for (const QString &secret : {QStringLiteral("nope"), QStringLiteral("demo"), token})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }

    // In the rows with a body the status is 200, so only the content can make the session refuse
    // it. Each reply must be refused whole: a good token beside a bad user or cookie is not taken.
    void unusableSignInReply_data() {
        QTest::addColumn<QByteArray>("body");
        // 0 answer 200 with the body, 1 drop, 2 stall, 3 a redirect to another port
        QTest::addColumn<int>("kind");
        QTest::newRow("no user") << QByteArray(R"({"token":"leak-1"})") << 0;
        QTest::newRow("user not an object") << QByteArray(R"({"token":"leak-2","user":"demo"})") << 0;
        QTest::newRow("username a number") << QByteArray(R"({"token":"leak-3","user":{"username":7}})") << 0;
        QTest::newRow("token a number") << QByteArray(R"({"token":5,"user":{"username":"demo"}})") << 0;
        // A cookie field of the wrong type spoils the reply; the session does not fall back to the
        // default name.
        QTest::newRow("cookie a list")
            << QByteArray(R"({"token":"leak-4","cookie":[],"user":{"username":"demo"}})") << 0;
        // Without a token there is nothing to send the code with, so this must not pass for a
        // first step that succeeded.
        QTest::newRow("code without token") << QByteArray(R"({"mfa_required":true})") << 0;
        QTest::newRow("not json") << QByteArray("<html>") << 0;
        // A cookie name that is not a plain HTTP token would change the Cookie header it goes into.
        QTest::newRow("cookie with a separator")
            << QByteArray(R"({"token":"leak-5","cookie":"sid=x; Path","user":{"username":"demo"}})") << 0;
        // The raw string keeps the backslashes, so the line break appears only once the JSON is
        // parsed. The name has to be judged after decoding.
        QTest::newRow("cookie with a line break")
            << QByteArray(R"({"token":"leak-6","cookie":"sid\r\nX-Evil: 1","user":{"username":"demo"}})")
            << 0;
        QTest::newRow("cookie with a blank")
            << QByteArray(R"({"token":"leak-7","cookie":"my sid","user":{"username":"demo"}})") << 0;
        QTest::newRow("cookie empty")
            << QByteArray(R"({"token":"leak-8","cookie":"","user":{"username":"demo"}})") << 0;
        QTest::newRow("cookie not ascii")
            << QByteArray(R"({"token":"leak-9","cookie":"séance","user":{"username":"demo"}})") << 0;
        QTest::newRow("dropped") << QByteArray() << 1;
        QTest::newRow("stalled") << QByteArray() << 2;
        // The user name and password never go to another address.
        QTest::newRow("redirected away") << QByteArray() << 3;
    }
    void unusableSignInReply() {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        Loopback lb;
        using namespace std::chrono_literals;
        // Short limits, so that the stalled row ends quickly.
        lb.api->setTimeouts(150ms, 1s, 1s);
        // Listens at an origin of its own and records what reaches it, which must be nothing in
        // any row.
        standin::Service other;
        other.start();
        // Indexed by kind, so the order follows the numbering in the data: 1 picks Drop. Kind 3
        // lies past the end and is handled before the lookup. Its status 307 tells a client to
        // repeat the same method and body, so following it would send the password along.
        const Failure::Kind kinds[] = {Failure::Answer, Failure::Drop, Failure::Stall};
        if (kind == 3)
            lb.service.answer(
                kLogin, Reply{307, {}, "text/plain", {{"Location", (other.origin() + kLogin).toUtf8()}}});
        else
            lb.service.fail(kLogin, Failure{kinds[kind], 200, body});
        const LoginResult r = await(lb.session->login(QStringLiteral("demo"), QStringLiteral("demo1234")));
        QVERIFY(other.requests().isEmpty());
        QVERIFY(!r.ok);
        QCOMPARE(r.error, kUnreachable);
        QVERIFY(!r.mfaToken);
        QVERIFY(!lb.session->signedIn());
        QVERIFY(!lb.api->token());
        // Still the default name, even in the rows whose reply proposed another.
        QCOMPARE(lb.api->cookie(), QStringLiteral("mivo_session"));
        QVERIFY(lb.secrets.contents().isEmpty());
        QVERIFY(!lb.prefs->contains(Session::kUserKey));
    }

    // Only a 401 ends a remembered session. A lost connection, a server fault, an odd reply or
    // silence says nothing about the token, so the user stays signed in.
    void checkAtStart_data() {
        QTest::addColumn<int>("kind"); // 0 valid, 1 answered 401, 2 dropped, 3 answered 500, 4 reply
                                       // without user, 5 held unanswered past the check's limit
        QTest::addColumn<bool>("keeps");
        QTest::newRow("valid") << 0 << true;
        QTest::newRow("401 forgets") << 1 << false;
        QTest::newRow("offline keeps") << 2 << true;
        QTest::newRow("server fault keeps") << 3 << true;
        QTest::newRow("reply without user keeps") << 4 << true;
        QTest::newRow("no answer in time keeps") << 5 << true;
    }
    void checkAtStart() {
        QFETCH(int, kind);
        QFETCH(bool, keeps);
        Loopback lb;
        lb.signIn();
        // Taken now, because the 401 row removes it from the keychain before the comparison below.
        const QString token = storedToken(lb);
        if (kind == 1)
            lb.service.fail(kMe, Failure{Failure::Answer, 401, R"({"detail":"Not signed in."})"});
        if (kind == 2)
            lb.service.fail(kMe, Failure{Failure::Drop});
        if (kind == 3)
            lb.service.fail(kMe, Failure{Failure::Answer, 500, "oops"});
        if (kind == 4)
            lb.service.fail(kMe, Failure{Failure::Answer, 200, R"({"user":{"name":"x"}})"});
        if (kind == 5)
            lb.service.fail(kMe, Failure{Failure::Hold});

        // Started after the failure is set, so that its check meets it.
        Restart run(lb);
        // A held request gets no answer until release(), so a short limit is what lets init()
        // return in this row.
        if (kind == 5)
            run.session.setCheckLimit(std::chrono::milliseconds(300));
        QSignalSpy changed(&run.session, &Session::changed);
        QVERIFY(!run.session.ready());
        await(run.session.init());
        QVERIFY(run.session.ready());
        // Listeners must hear of the check at least once; the exact number is left open.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(lb.service.requestsTo(kMe).constLast().cookie(QStringLiteral("mivo_session")), token);
        QCOMPARE(run.session.signedIn(), keeps);
        // Api, keychain and preferences must agree with the session: all keep, or all forget.
        QCOMPARE(run.api.token().has_value(), keeps);
        QCOMPARE(lb.secrets.contents().contains(Session::kTokenName), keeps);
        QCOMPARE(run.prefs->contains(Session::kUserKey), keeps);
        // In every keeping row but the valid one the service gave no user name, so this one can
        // only be the remembered one.
        if (keeps)
            QCOMPARE(run.session.user(), QStringLiteral("demo"));
        // Lets the held request go before the service is torn down.
        lb.service.release();
    }

    // The keychain's answer is taken in the turn it comes: the check at start goes on with the
    // token before any work queued meanwhile (the home built behind the waiting page) runs.
    void keychainAnswerIsTakenAtOnce() {
        Loopback lb;
        lb.signIn();
        const QString token = storedToken(lb);
        const auto prefs = lb.reopenPrefs();
        Api api(lb.service.origin());
        SilentSecretStore keychain;
        Session session(&api, prefs.get(), &keychain);
        // Runs up to the keychain read and suspends there, so no token is set yet.
        QCoro::Task<void> check = session.init();
        QVERIFY(!api.token());
        // Resumes the check inside this call. No event loop runs before the next comparison, so a
        // session that took the answer through a queued event would fail it.
        keychain.answer(token);
        QCOMPARE(api.token(), std::optional<QString>(token));
        // Only now does the event loop run, to finish the check with the service.
        await(std::move(check));
        QVERIFY(session.ready());
        QCOMPARE(session.user(), QStringLiteral("demo"));
    }

    void nobodyRememberedAsksNothing() {
        Loopback lb;
        // With no token and no user stored, init() finishes without a single request.
        await(lb.session->init());
        QVERIFY(lb.session->ready());
        QVERIFY(!lb.session->signedIn());
        QVERIFY(lb.service.requests().isEmpty());
    }

    void tokenLeftInPreferencesMovesToTheKeychain_data() {
        QTest::addColumn<bool>("keychainWorks");
        QTest::newRow("keychain") << true;
        QTest::newRow("keychain refuses") << false;
    }
    void tokenLeftInPreferencesMovesToTheKeychain() {
        QFETCH(bool, keychainWorks);
        Loopback lb;
        // Issued directly, so the service knows the token although nobody has signed in through
        // the session.
        const QString token = lb.service.issueToken(QStringLiteral("demo"));
        lb.prefs->setString(Session::kTokenName, token);
        lb.prefs->setString(Session::kUserKey, QStringLiteral("demo"));
        // Set before init(), which is where the move to the keychain is tried.
        lb.secrets.setBroken(!keychainWorks);
        await(lb.session->init());
        // Gone from the preferences even if the keychain refused it. The token then lives only in
        // this run's memory, and a later start finds none.
        QVERIFY(!lb.prefs->contains(Session::kTokenName));
        QVERIFY(!lb.reopenPrefs()->contains(Session::kTokenName));
        QCOMPARE(lb.secrets.contents().value(Session::kTokenName), keychainWorks ? token : QString());
        // Either way this run still works with it.
        QCOMPARE(lb.session->user(), QStringLiteral("demo"));
        QCOMPARE(lb.service.requestsTo(kMe).constLast().cookie(QStringLiteral("mivo_session")), token);
    }

    void signOut_data() {
        QTest::addColumn<bool>("serviceReachable");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }
    void signOut() {
        QFETCH(bool, serviceReachable);
        Loopback lb;
        // The scripted reply names its own cookie, so the header sent afterwards is fam_sid=t-1 in
        // place of the default name. Being scripted, it also accepts any password.
        lb.service.answer(kLogin,
                          Reply::json(json::object{
                              {"token", "t-1"}, {"cookie", "fam_sid"}, {"user", {{"username", "demo"}}}}));
        QVERIFY(await(lb.session->login(QStringLiteral("demo"), QStringLiteral("x"))).ok);
        lb.service.answer(QStringLiteral("/ping"), Reply::ok());
        await(lb.api->get(QStringLiteral("/ping")));
        QCOMPARE(lb.service.requests().constLast().header("Cookie"), QByteArray("fam_sid=t-1"));

        // Signing out must clear everything on this side even when the service cannot be told.
        if (!serviceReachable)
            lb.service.fail(QStringLiteral("/api/v1/auth/logout"), Failure{Failure::Drop});
        // Created after the sign-in, so the single signal counted below belongs to logout().
        QSignalSpy changed(lb.session.get(), &Session::changed);
        await(lb.session->logout());
        QCOMPARE(lb.service.requestsTo(QStringLiteral("/api/v1/auth/logout")).constFirst().body,
                 QByteArray("{}"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!lb.session->signedIn());
        QVERIFY(lb.secrets.contents().isEmpty());
        QVERIFY(!lb.prefs->contains(Session::kUserKey));
        // The cookie's name outlives the sign-out. Only the token is cleared, and that alone keeps
        // the header off the next request.
        QCOMPARE(lb.api->cookie(), QStringLiteral("fam_sid"));

        await(lb.api->get(QStringLiteral("/ping")));
        QVERIFY(!lb.service.requests().constLast().hasHeader("Cookie"));
    }

    void silentKeychainLeavesTheTokenForThisRun() {
        using namespace std::chrono_literals;
        Loopback lb;
        SilentSecretStore silent;
        Session session(lb.api.get(), lb.prefs.get(), &silent);
        // Each keychain step hangs, so init(), login() and logout() can go on only by giving up
        // after this limit.
        session.setKeychainLimit(50ms);
        await(session.init());
        QVERIFY(session.ready());
        const LoginResult r = await(session.login(QStringLiteral("demo"), QStringLiteral("demo1234")));
        QVERIFY(r.ok);
        QCOMPARE(session.user(), QStringLiteral("demo"));
        // The token serves this run: the next request is signed with it.
        QVERIFY(lb.api->token());
        await(lb.api->get(kMe));
        QCOMPARE(lb.service.userOf(lb.service.requestsTo(kMe).constLast()), QStringLiteral("demo"));
        // A keychain that fails to store the token must not make the session put it in the
        // preferences instead.
        QVERIFY(prefsFreeOf(*lb.prefs, *lb.api->token()));
        await(session.logout());
        QVERIFY(!session.signedIn());
        // Called while the session and the keychain both still exist, so the steps left waiting
        // can run to their end.
        silent.answerNow();
    }

    void expiredForgetsOnlyASignedInUser() {
        Loopback lb;
        QSignalSpy changed(lb.session.get(), &Session::changed);
        // With nobody signed in there is nothing to forget, so no signal is sent.
        await(lb.session->expired());
        QCOMPARE(changed.count(), 0);
        lb.signIn();
        await(lb.session->expired());
        QVERIFY(!lb.session->signedIn());
        QVERIFY(!lb.api->token());
        // One for the sign-in and one for the expiry; the first call added none.
        QCOMPARE(changed.count(), 2);
    }
};

// Gives the tests an event loop without needing a display. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
