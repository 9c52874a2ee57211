// Replies of the service that the client reads outside the screens' documents. The first byte
// chooses the reply, the second its status, the rest is its body:
//   0 the sign-in reply          1 the reply to the sign-in code     2 /auth/me at start
//   3 a document read that fails (the error body)                   4 the registry and update offer
//   5 the help topics            6 an answer to a question           7 a support ticket
//   8 the content manifest       9 the placements
#include "screen_harness.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content_refresh.h"
#include "core/link/help/mivo_help.h"
#include "core/link/help/mivo_help_outcome.h"
#include "core/link/placements/mivo_places.h"
#include "core/link/update/mivo_self_update.h"
#include "core/store/prefs.h"
#include "core/util/data.h"
#include "support/await.h"

#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr std::array kStatuses{200, 200, 200, 201, 400, 401, 403, 404, 409, 422, 429, 500, 502, 503};

// The link layer's configuration, pointed at the harness's service.
struct Link {
    explicit Link(const ScreenHarness &harness)
        : prefs(Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")))) {
        setMivoLinkConfig(
            {harness.origin(), prefs.get(), dir.filePath(QStringLiteral("content")), harness.origin()});
    }
    QTemporaryDir dir;
    std::unique_ptr<Prefs> prefs;
};

Link &link(const ScreenHarness &harness) {
    static Link l(harness);
    return l;
}

// A client of its own: a sign-in changes the client's token and cookie.
struct Client {
    explicit Client(const ScreenHarness &harness, Prefs *prefs = nullptr)
        : api(harness.origin())
        , session(&api, prefs, &secrets) {
        api.setTimeouts(std::chrono::seconds(2), std::chrono::seconds(4), std::chrono::seconds(4));
    }
    Api api;
    MemorySecretStore secrets;
    Session session;
};

void signIn(ScreenHarness &harness, const std::uint8_t *body, std::size_t size, int status, bool code) {
    harness.serve(code ? QStringLiteral("/api/v1/auth/mfa") : QStringLiteral("/api/v1/auth/login"), body,
                  size, status);
    Client client(harness);
    if (code)
        (void)await(client.session.verifyMfa(QStringLiteral("token"), QStringLiteral("123456")));
    else
        (void)await(client.session.login(QStringLiteral("demo"), QStringLiteral("demo1234")));
}

void me(ScreenHarness &harness, Prefs *prefs, const std::uint8_t *body, std::size_t size, int status) {
    harness.serve(QStringLiteral("/api/v1/auth/me"), body, size, status);
    prefs->setString(Session::kUserKey, QStringLiteral("demo"));
    Client client(harness, prefs);
    await(client.secrets.write(Session::kTokenName, QStringLiteral("token")));
    await(client.session.init());
}

void failedRead(ScreenHarness &harness, const std::uint8_t *body, std::size_t size, int status) {
    const QString path = QStringLiteral("/api/v1/occasions/ways");
    harness.serve(path, body, size, status);
    const auto store = harness.freshStore();
    (void)await(store->read(path));
    try {
        (void)await(harness.api()->postForm(path, {}));
    } catch (const std::exception &) {
    }
}

void offer() {
    try {
        (void)await(mivoSelfUpdate(true, 1));
    } catch (const DocError &) {
    }
}

void help(int which) {
    if (which == 5) {
        (void)await(mivoHelpRefresh());
        (void)mivoHelpSaved();
    } else if (which == 6) {
        (void)mivoHelpAnswer(await(mivoHelpPost(QStringLiteral("ask"), {{"question", "When?"}})));
    } else {
        (void)mivoTicketOutcome(await(mivoHelpPost(QStringLiteral("ticket"), {{"message", "Help"}})));
    }
}

QString pathOf(int which) {
    switch (which) {
    case 4:
        return QStringLiteral("/static/mivo-apps.json");
    case 5:
        return QStringLiteral("/api/v1/help/app/events");
    case 6:
        return QStringLiteral("/api/v1/help/ask");
    case 7:
        return QStringLiteral("/api/v1/help/ticket");
    case 8:
        return QStringLiteral("/static/app-content/events/manifest.json");
    default:
        return QStringLiteral("/api/v1/apps/placements");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    ScreenHarness &harness = ScreenHarness::instance();
    Link &l = link(harness);
    const int which = data[0] % 10;
    const int status = kStatuses[data[1] % kStatuses.size()];
    const std::uint8_t *body = data + 2;
    const std::size_t bodySize = size - 2;
    if (which <= 1) {
        signIn(harness, body, bodySize, status, which == 1);
        return 0;
    }
    if (which == 2) {
        me(harness, l.prefs.get(), body, bodySize, status);
        return 0;
    }
    if (which == 3) {
        failedRead(harness, body, bodySize, status < 400 ? 500 : status);
        return 0;
    }
    harness.serve(pathOf(which), body, bodySize, status);
    if (which == 4) {
        offer();
    } else if (which <= 7) {
        help(which);
    } else if (which == 8) {
        MivoContentRefresh refresh;
        (void)await(refresh.run());
    } else {
        MivoPlaces places;
        await(places.refresh(QStringLiteral("en")));
    }
    return 0;
}
