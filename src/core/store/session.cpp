#include "core/store/session.h"

#include "core/platform/secret_store.h"
#include "core/store/prefs.h"

namespace {

const QString kUnreachable = QStringLiteral("Could not reach the server. Check your internet connection.");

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

} // namespace

Session::Session(Api *api, Prefs *prefs, SecretStore *secrets, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_prefs(prefs)
    , m_secrets(secrets) {}

QCoro::Task<void> Session::init() {
    std::optional<QString> token;
    std::optional<QString> user;
    if (m_prefs) {
        // An earlier installation kept the token among the preferences: move it into the keychain.
        if (const auto old = m_prefs->string(kTokenName)) {
            co_await m_secrets->write(kTokenName, *old);
            m_prefs->remove(kTokenName);
        }
        user = m_prefs->string(kUserKey);
    }
    token = co_await m_secrets->read(kTokenName);
    m_api->setToken(token);
    m_user = user;

    if (m_user) {
        bool refused = false;
        try {
            const json::object me = co_await m_api->get(QStringLiteral("/api/v1/auth/me"));
            if (const auto name = userNameOf(me))
                m_user = name;
        } catch (const ApiException &e) {
            refused = e.status() == 401;
        } catch (...) {
            // Unreachable or unreadable: a remembered user keeps working offline.
        }
        if (refused)
            co_await clear();
    }
    m_ready = true;
    Q_EMIT changed();
}

QCoro::Task<LoginResult> Session::login(QString username, QString password) {
    json::object body;
    body["username"] = jsontext::jstr(username.trimmed());
    body["password"] = jsontext::jstr(password);
    co_return co_await signIn(QStringLiteral("/api/v1/auth/login"), std::move(body), true);
}

QCoro::Task<LoginResult> Session::verifyMfa(QString mfaToken, QString code) {
    json::object body;
    body["mfa_token"] = jsontext::jstr(mfaToken);
    body["code"] = jsontext::jstr(code.trimmed());
    co_return co_await signIn(QStringLiteral("/api/v1/auth/mfa"), std::move(body), false);
}

QCoro::Task<LoginResult> Session::signIn(QString path, json::object body, bool mayAskForCode) {
    json::object reply;
    try {
        reply = co_await m_api->postJson(path, std::move(body));
    } catch (const ApiException &e) {
        co_return LoginResult{false, e.message(), std::nullopt};
    } catch (...) {
        co_return LoginResult{false, kUnreachable, std::nullopt};
    }
    if (mayAskForCode) {
        const auto it = reply.find("mfa_required");
        if (it != reply.end() && it->value().is_bool() && it->value().get_bool()) {
            const auto t = reply.find("mfa_token");
            if (t == reply.end() || !t->value().is_string())
                co_return LoginResult{false, kUnreachable, std::nullopt};
            co_return LoginResult{false, std::nullopt, jsontext::qstr(t->value().get_string())};
        }
    }
    try {
        // Checked whole before anything is taken: a reply without a user leaves no token behind.
        const auto token = optionalText(reply, "token");
        const auto cookie = optionalText(reply, "cookie");
        const auto user = userNameOf(reply);
        if (!user)
            throw BadReply{};
        Q_UNUSED(token)
        Q_UNUSED(cookie)
    } catch (const BadReply &) {
        co_return LoginResult{false, kUnreachable, std::nullopt};
    }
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
        co_await m_secrets->write(kTokenName, *token);
    if (m_prefs)
        m_prefs->setString(kUserKey, *m_user);
    Q_EMIT changed();
}

QCoro::Task<void> Session::logout() {
    try {
        co_await m_api->postJson(QStringLiteral("/api/v1/auth/logout"), json::object{});
    } catch (...) {
        // Signing out locally never depends on the service.
    }
    co_await clear();
}

QCoro::Task<void> Session::expired() {
    if (m_user)
        co_await clear();
}

QCoro::Task<void> Session::clear() {
    m_api->setToken(std::nullopt);
    m_user.reset();
    co_await m_secrets->remove(kTokenName);
    if (m_prefs)
        m_prefs->remove(kUserKey);
    Q_EMIT changed();
}
