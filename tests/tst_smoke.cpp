#include "support/loopback.h"

class TestSmoke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homeNeedsSignIn() {
        Loopback lb;
        QVERIFY_THROWS_EXCEPTION(ApiException, await(lb.api->get(QStringLiteral("/api/v1/occasions/home"))));
        lb.signIn();
        const json::object home = await(lb.api->get(QStringLiteral("/api/v1/occasions/home")));
        QVERIFY(home.contains("occasions"));
    }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
