#include "support/loopback.h"

#include "standin/accounts.h"

#include <chrono>

using namespace std::chrono_literals;

Loopback::Loopback() {
    service.start();
    api = std::make_unique<Api>(service.origin());
    api->setTimeouts(2s, 4s, 4s);
    prefs = Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")));
    session = std::make_unique<Session>(api.get(), prefs.get(), &secrets);
}

Loopback::~Loopback() = default;

void Loopback::signIn() {
    const LoginResult r = await(
        session->login(QString::fromLatin1(standin::kDemoUser), QString::fromLatin1(standin::kDemoPassword)));
    QVERIFY(r.ok);
}

std::unique_ptr<Prefs> Loopback::reopenPrefs() const {
    return Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")));
}
