#pragma once

#include "core/api/api.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class Prefs;
class SecretStore;

// The outcome of one sign-in step.
struct LoginResult {
    bool ok = false;
    std::optional<QString> error;
    std::optional<QString> mfaToken;
};

// Who is signed in, remembered across runs and checked with the service at start.
class Session : public QObject {
    Q_OBJECT
public:
    static inline const QString kTokenName = QStringLiteral("events_session_token");
    static inline const QString kUserKey = QStringLiteral("events_session_user");

    // prefs may be null when the preferences cannot be opened.
    Session(Api *api, Prefs *prefs, SecretStore *secrets, QObject *parent = nullptr);

    Api *api() const { return m_api; }
    const std::optional<QString> &user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    bool ready() const { return m_ready; }

    QCoro::Task<void> init();
    QCoro::Task<LoginResult> login(QString username, QString password);
    QCoro::Task<LoginResult> verifyMfa(QString mfaToken, QString code);
    QCoro::Task<void> logout();
    // Forgets the session after the service answered 401.
    QCoro::Task<void> expired();

    // How long a step of the keychain may take; past it the token serves this run only.
    void setKeychainLimit(std::chrono::milliseconds limit) { m_keychainLimit = limit; }
    static constexpr std::chrono::milliseconds kKeychainLimit{10000};
    // How long the check at start may take; past it a remembered user stays signed in, as when
    // the service cannot be reached.
    void setCheckLimit(std::chrono::milliseconds limit) { m_checkLimit = limit; }
    static constexpr std::chrono::milliseconds kCheckLimit{3000};

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<LoginResult> signIn(QString path, json::object body, bool mayAskForCode);
    QCoro::Task<void> accept(const json::object &reply);
    QCoro::Task<void> clear();
    QCoro::Task<std::optional<QString>> readToken();
    QCoro::Task<bool> writeToken(QString token);
    QCoro::Task<bool> removeToken();

    Api *m_api;
    Prefs *m_prefs;
    SecretStore *m_secrets;
    std::optional<QString> m_user;
    bool m_ready = false;
    std::chrono::milliseconds m_keychainLimit = kKeychainLimit;
    std::chrono::milliseconds m_checkLimit = kCheckLimit;
};
