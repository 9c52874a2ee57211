/*
 * Answers password sign-in, the second sign-in step, the question who is signed in, and sign-out,
 * for a fixed table of demo accounts. A login ends either in a session token or, for a two-step
 * account, in an interim token that the code step exchanges for the session one.
 */
#include "standin/accounts.h"
#include "standin/routes.h"
#include "standin/standin_service.h"

namespace standin {

namespace {

struct Account {
    const char *username;
    const char *password;
    bool twoStep;
};

constexpr Account kAccounts[] = {
    {kDemoUser, kDemoPassword, false},
    {kTwoStepUser, kTwoStepPassword, true},
    {kOwnerUser, kOwnerPassword, false},
};

// The match is exact, case included. The pointer leads into the constant table, so it stays valid;
// null means no such account.
const Account *findAccount(const QString &name) {
    for (const auto &a : kAccounts)
        if (name == QLatin1String(a.username))
            return &a;
    return nullptr;
}

Reply signedIn(Service &s, const QString &user) {
    json::object reply;
    reply["token"] = s.issueToken(user).toStdString();
    reply["user"] = json::object{{"username", user.toStdString()}};
    return Reply::json(reply);
}

} // namespace

void installAuthRoutes(Service &s) {
    // Both the login and the code handler hold this map from interim token to user name, so it
    // outlives this call.
    auto mfaTokens = std::make_shared<QHash<QString, QString>>();

    s.route("POST", QStringLiteral("/api/v1/auth/login"), [&s, mfaTokens](const Request &req, const auto &) {
        const QString name = req.field(QStringLiteral("username"));
        const Account *account = findAccount(name);
        // An unknown name and a wrong password get the same answer; the null test must come first.
        if (!account || req.field(QStringLiteral("password")) != QLatin1String(account->password))
            return Reply::error(400, QStringLiteral("Wrong username or password."));
        if (account->twoStep) {
            const QString token = s.issueToken(QStringLiteral("mfa:") + name);
            mfaTokens->insert(token, name);
            return Reply::json(json::object{{"mfa_required", true}, {"mfa_token", token.toStdString()}});
        }
        return signedIn(s, name);
    });

    s.route("POST", QStringLiteral("/api/v1/auth/mfa"), [&s, mfaTokens](const Request &req, const auto &) {
        const QString token = req.field(QStringLiteral("mfa_token"));
        if (!mfaTokens->contains(token))
            return Reply::error(400, QStringLiteral("The code has expired. Sign in again."));
        if (req.field(QStringLiteral("code")) != QLatin1String(kTwoStepCode))
            return Reply::error(400, QStringLiteral("Wrong code."));
        // Taking the entry out makes the token good for one sign-in, while a wrong code above
        // leaves it for another try.
        return signedIn(s, mfaTokens->take(token));
    });

    s.route("GET", QStringLiteral("/api/v1/auth/me"), [&s](const Request &req, const auto &) {
        const auto user = s.userOf(req);
        if (!user)
            return Reply::error(401, QStringLiteral("Not signed in."), "detail");
        return Reply::json(json::object{{"user", json::object{{"username", user->toStdString()}}}});
    });

    s.route("POST", QStringLiteral("/api/v1/auth/logout"),
            [](const Request &, const auto &) { return Reply::ok(); });
}

} // namespace standin
