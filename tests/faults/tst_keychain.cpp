// The session token in a real Secret Service through QtKeychain. Run under with-keyring, which
// starts a private bus and an unlocked keyring for it.
#include "support/loopback.h"

#include "core/platform/secret_store.h"
#include "core/store/session.h"
#include "standin/accounts.h"

using namespace std::chrono_literals;

class TestKeychain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storesReadsAndRemovesTheToken();
    void readAheadAnswersTheNextRead_data();
    void readAheadAnswersTheNextRead();
    void restartKeepsTheSession();
};

void TestKeychain::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("EVENTS_TEST_KEYRING"),
             "run under tests/faults/with-keyring, which starts the Secret Service");
}

void TestKeychain::storesReadsAndRemovesTheToken() {
    KeychainSecretStore keychain;
    QVERIFY(await(keychain.write(Session::kTokenName, QStringLiteral("token-1"))));
    QCOMPARE(await(keychain.read(Session::kTokenName)), std::optional<QString>(QStringLiteral("token-1")));
    QVERIFY(await(keychain.write(Session::kTokenName, QStringLiteral("token-2"))));
    QCOMPARE(await(KeychainSecretStore().read(Session::kTokenName)),
             std::optional<QString>(QStringLiteral("token-2")));
    QVERIFY(await(keychain.remove(Session::kTokenName)));
    QCOMPARE(await(keychain.read(Session::kTokenName)), std::nullopt);
}

void TestKeychain::readAheadAnswersTheNextRead_data() {
    QTest::addColumn<int>("between"); // 0 nothing, 1 a write, 2 a removal, 3 a read of another name
    QTest::addColumn<std::optional<QString>>("read");
    QTest::newRow("read ahead") << 0 << std::optional<QString>(QStringLiteral("token-1"));
    QTest::newRow("written since") << 1 << std::optional<QString>(QStringLiteral("token-2"));
    QTest::newRow("removed since") << 2 << std::optional<QString>();
    QTest::newRow("other name read") << 3 << std::optional<QString>(QStringLiteral("token-1"));
}

// A read begun ahead answers the later read of its name, unless the name was written or removed
// in between: then the later read answers what is there now.
void TestKeychain::readAheadAnswersTheNextRead() {
    QFETCH(int, between);
    QFETCH(std::optional<QString>, read);
    QVERIFY(await(KeychainSecretStore().write(Session::kTokenName, QStringLiteral("token-1"))));
    KeychainSecretStore keychain;
    keychain.readAhead(Session::kTokenName);
    if (between == 1)
        QVERIFY(await(keychain.write(Session::kTokenName, QStringLiteral("token-2"))));
    if (between == 2)
        QVERIFY(await(keychain.remove(Session::kTokenName)));
    if (between == 3)
        QCOMPARE(await(keychain.read(QStringLiteral("other"))), std::nullopt);
    QCOMPARE(await(keychain.read(Session::kTokenName)), read);
    QCOMPARE(await(keychain.read(Session::kTokenName)), read);
    QVERIFY(await(keychain.remove(Session::kTokenName)));
}

void TestKeychain::restartKeepsTheSession() {
    standin::Service service;
    QVERIFY(service.start());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.sqlite"));
    {
        const auto prefs = Prefs::open(file);
        Api api(service.origin());
        KeychainSecretStore keychain;
        Session session(&api, prefs.get(), &keychain);
        const LoginResult r = await(session.login(QString::fromLatin1(standin::kDemoUser),
                                                  QString::fromLatin1(standin::kDemoPassword)));
        QVERIFY(r.ok);
        QVERIFY(api.token());
        QVERIFY(!prefs->contains(Session::kTokenName));
    }
    // A second run: new client, preferences and keychain connection over the same stores.
    const auto prefs = Prefs::open(file);
    Api api(service.origin());
    KeychainSecretStore keychain;
    Session session(&api, prefs.get(), &keychain);
    service.clearRequests();
    await(session.init());
    QCOMPARE(session.user(), std::optional<QString>(QString::fromLatin1(standin::kDemoUser)));
    const auto checks = service.requestsTo(QStringLiteral("/api/v1/auth/me"));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(service.userOf(checks.first()), std::optional<QString>(QString::fromLatin1(standin::kDemoUser)));

    await(session.logout());
    QCOMPARE(await(keychain.read(Session::kTokenName)), std::nullopt);
}

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
