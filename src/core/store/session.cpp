#include "core/store/session.h"

#include "core/i18n/i18n.h"
#include "core/platform/secret_store.h"
#include "core/store/prefs.h"
#include "core/util/log.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <utility>

namespace {

const QString kUnreachable =
    N_(QStringLiteral("Could not reach the server. Check your internet connection."));

// A sign-in reply whose fields are not of the expected types.
struct BadReply {};

std::optional<QString> optionalText(const json::object &o, std::string_view key) {
    const auto it = o.find(key);
    if (it == o.end())
        return std::nullopt;
    if (!it->value().is_string())
        throw BadReply{};
    return jsontext::qstr(it->value().get_string());
}

// A cookie name as HTTP allows it: one or more visible ASCII characters, none of them a separator.
// Anything else could break out of the Cookie header it goes into.
bool isCookieName(const QString &name) {
    static const QString separators = QStringLiteral("()<>@,;:\\\"/[]?={}");
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7F && !separators.contains(c);
    });
}

// The "username" of the reply's "user" object, or nothing when absent or of another type.
std::optional<QString> userNameOf(const json::object &reply) {
    const auto it = reply.find("user");
    if (it == reply.end() || !it->value().is_object())
        return std::nullopt;
    const auto &user = it->value().get_object();
    const auto name = user.find("username");
    if (name == user.end() || !name->value().is_string())
        return std::nullopt;
    return jsontext::qstr(name->value().get_string());
}

// Waits for a keychain step at most limit: nothing when it has not answered by then. The step
// itself runs on and ends whenever the keychain answers. An answer in time is taken at once, in
// the same turn of the event loop, so that the check at start goes on before any work queued
// meanwhile (the home being built behind the waiting page).
template <typename T>
QCoro::Task<std::optional<T>> within(QCoro::Task<T> step, std::chrono::milliseconds limit) {
    struct Race {
        std::optional<T> answer;
        QTimer done;
        std::coroutine_handle<> waiting;
    };
    // Past the limit, resumed from the event loop, never from inside the timer's own signal.
    struct Wait {
        Race *race;
        bool await_ready() const noexcept { return race->answer.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { race->waiting = handle; }
        void await_resume() const noexcept {}
    };
    auto race = std::make_shared<Race>();
    race->done.setSingleShot(true);
    QObject::connect(&race->done, &QTimer::timeout, [r = race.get()] {
        if (const std::coroutine_handle<> handle = std::exchange(r->waiting, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    });
    race->done.start(limit);
    [](std::shared_ptr<Race> race, QCoro::Task<T> step) -> QCoro::Task<void> {
        T answer = co_await std::move(step);
        if (!race->done.isActive())
            co_return; // too late: the waiter went on without it
        race->done.stop();
        race->answer = std::move(answer);
        if (const std::coroutine_handle<> handle = std::exchange(race->waiting, {}))
            handle.resume();
    }(race, std::move(step));
    if (!race->answer)
        co_await Wait{race.get()};
    co_return std::move(race->answer);
}

} // namespace

Session::Session(Api *api, Prefs *prefs, SecretStore *secrets, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_prefs(prefs)
    , m_secrets(secrets) {}

QCoro::Task<void> Session::init() {
    std::optional<QString> legacy;
    std::optional<QString> user;
    if (m_prefs) {
        // An earlier installation kept the token among the preferences: move it into the keychain.
        // It leaves the preferences even when the keychain refuses it; then it serves this run only.
        legacy = m_prefs->string(kTokenName);
        if (legacy) {
            const bool moved = co_await writeToken(*legacy);
            if (moved)
                legacy.reset();
            m_prefs->remove(kTokenName);
        }
        user = m_prefs->string(kUserKey);
    }
    std::optional<QString> token = co_await readToken();
    if (!token)
        token = legacy;
    m_api->setToken(token);
    m_user = user;

    if (m_user) {
        bool refused = false;
        try {
            QString path = QStringLiteral("/api/v1/auth/me");
            const json::object me = co_await m_api->get(std::move(path), {}, m_checkLimit);
            if (const auto name = userNameOf(me))
                m_user = name;
            qCDebug(lcSession) << "check at start: the session holds";
        } catch (const ApiException &e) {
            refused = e.status() == 401;
            qCDebug(lcSession) << "check at start: refused with" << e.status();
        } catch (...) {
            // Unreachable, too slow or unreadable: a remembered user keeps working offline.
            qCDebug(lcSession) << "check at start: no answer, the remembered user stays -" << caughtText();
        }
        if (refused)
            co_await clear();
    } else {
        qCDebug(lcSession) << "check at start: no one is remembered";
    }
    m_ready = true;
    Q_EMIT changed();
}

QCoro::Task<LoginResult> Session::login(QString username, QString password) {
    json::object body;
    body["username"] = jsontext::jstr(username.trimmed());
    body["password"] = jsontext::jstr(password);
    QString path = QStringLiteral("/api/v1/auth/login");
    co_return co_await signIn(std::move(path), std::move(body), true);
}

QCoro::Task<LoginResult> Session::verifyMfa(QString mfaToken, QString code) {
    json::object body;
    body["mfa_token"] = jsontext::jstr(mfaToken);
    body["code"] = jsontext::jstr(code.trimmed());
    QString path = QStringLiteral("/api/v1/auth/mfa");
    co_return co_await signIn(std::move(path), std::move(body), false);
}

QCoro::Task<LoginResult> Session::signIn(QString path, json::object body, bool mayAskForCode) {
    const QString shown = path;
    json::object reply;
    try {
        reply = co_await m_api->postJson(std::move(path), std::move(body));
    } catch (const ApiException &e) {
        qCDebug(lcSession).noquote() << "sign-in step" << shown << "refused with" << e.status();
        co_return LoginResult{false, e.message(), std::nullopt};
    } catch (...) {
        qCDebug(lcSession).noquote() << "sign-in step" << shown << "did not reach the service -"
                                     << caughtText();
        co_return LoginResult{false, kUnreachable, std::nullopt};
    }
    if (mayAskForCode) {
        const auto it = reply.find("mfa_required");
        if (it != reply.end() && it->value().is_bool() && it->value().get_bool()) {
            const auto t = reply.find("mfa_token");
            if (t == reply.end() || !t->value().is_string()) {
                qCDebug(lcSession) << "sign-in asks for a code but gives no token for it";
                co_return LoginResult{false, kUnreachable, std::nullopt};
            }
            qCDebug(lcSession) << "sign-in asks for a code";
            co_return LoginResult{false, std::nullopt, jsontext::qstr(t->value().get_string())};
        }
    }
    try {
        // Checked whole before anything is taken: a reply without a user leaves no token behind.
        const auto token = optionalText(reply, "token");
        const auto cookie = optionalText(reply, "cookie");
        const auto user = userNameOf(reply);
        if (!user || (cookie && !isCookieName(*cookie)))
            throw BadReply{};
        Q_UNUSED(token)
        Q_UNUSED(cookie)
    } catch (const BadReply &) {
        qCDebug(lcSession).noquote() << "sign-in step" << shown << "answered a reply that does not read";
        co_return LoginResult{false, kUnreachable, std::nullopt};
    }
    qCDebug(lcSession).noquote() << "sign-in step" << shown << "signed in";
    co_await accept(reply);
    co_return LoginResult{true, std::nullopt, std::nullopt};
}

QCoro::Task<void> Session::accept(const json::object &reply) {
    const auto token = optionalText(reply, "token");
    if (const auto cookie = optionalText(reply, "cookie"))
        m_api->setCookie(*cookie);
    m_api->setToken(token);
    m_user = userNameOf(reply);
    if (token)
        co_await writeToken(*token);
    if (m_prefs)
        m_prefs->setString(kUserKey, *m_user);
    Q_EMIT changed();
}

QCoro::Task<void> Session::logout() {
    try {
        QString path = QStringLiteral("/api/v1/auth/logout");
        json::object empty;
        co_await m_api->postJson(std::move(path), std::move(empty));
    } catch (...) {
        // Signing out locally never depends on the service.
        qCDebug(lcSession) << "sign-out did not reach the service; the session ends here all the same -"
                           << caughtText();
    }
    qCDebug(lcSession) << "signed out";
    co_await clear();
}

QCoro::Task<void> Session::expired() {
    if (!m_user)
        co_return;
    qCDebug(lcSession) << "the service answered 401: the session ends";
    co_await clear();
}

QCoro::Task<void> Session::clear() {
    {
        // A named empty token: GCC, optimising this coroutine with AddressSanitizer, takes a
        // temporary one for maybe-uninitialised.
        std::optional<QString> none;
        m_api->setToken(std::move(none));
    }
    m_user.reset();
    co_await removeToken();
    if (m_prefs)
        m_prefs->remove(kUserKey);
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> Session::readToken() {
    const auto answer = co_await within(m_secrets->read(kTokenName), m_keychainLimit);
    if (!answer)
        qCWarning(lcKeychain) << "the keychain did not answer a read in time";
    co_return answer.value_or(std::nullopt);
}

QCoro::Task<bool> Session::writeToken(QString token) {
    const auto answer = co_await within(m_secrets->write(kTokenName, std::move(token)), m_keychainLimit);
    if (!answer)
        qCWarning(lcKeychain)
            << "the keychain did not answer in time; the session token serves this run only";
    else if (!*answer)
        qCWarning(lcKeychain) << "the keychain refused the session token; it serves this run only";
    co_return answer.value_or(false);
}

QCoro::Task<bool> Session::removeToken() {
    const auto answer = co_await within(m_secrets->remove(kTokenName), m_keychainLimit);
    if (!answer || !*answer)
        qCWarning(lcKeychain) << "the keychain did not remove the session token";
    co_return answer.value_or(false);
}
