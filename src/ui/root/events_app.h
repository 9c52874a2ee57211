#pragma once

#include "core/platform/secret_store.h"
#include "core/store/prefs.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Api;
class EventsStore;
class Session;
class QWidget;

// What the root is made from; main gives the real ones, tests give doubles.
struct AppEnvironment {
    QString origin;                       // the service origin
    std::unique_ptr<Prefs> prefs;         // may be null when the preferences cannot be opened
    std::unique_ptr<SecretStore> secrets; // where the session token lives
};

// The root of the application: the one client, session and store of the run, the start-up
// order, the home loads and the queue sent on return to the foreground.
class EventsApp : public QObject {
    Q_OBJECT
public:
    explicit EventsApp(AppEnvironment env, QObject *parent = nullptr);
    ~EventsApp() override;

    Api *api() const { return m_api.get(); }
    Session *session() const { return m_session.get(); }
    EventsStore *store() const { return m_store.get(); }
    Prefs *prefs() const { return m_env.prefs.get(); }
    bool started() const { return m_started; }

    // Checks the session and restores the store side by side, then loads the home document
    // when someone is signed in.
    QCoro::Task<void> start();
    // The application came back to the foreground.
    void onForeground();

Q_SIGNALS:
    void startedChanged();

private:
    void onSession();

    AppEnvironment m_env;
    std::unique_ptr<Api> m_api;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<EventsStore> m_store;
    bool m_started = false;
    bool m_signedIn = false;
};
