#include "ui/root/events_app.h"

#include "core/api/api.h"
#include "core/platform/secret_store.h"
#include "core/store/events_store.h"
#include "core/store/prefs.h"
#include "core/store/session.h"

#include <QGuiApplication>

EventsApp::EventsApp(AppEnvironment env, QObject *parent)
    : QObject(parent)
    , m_env(std::move(env)) {
    if (!m_env.secrets)
        m_env.secrets = std::make_unique<KeychainSecretStore>();
    m_api = std::make_unique<Api>(m_env.origin);
    m_session = std::make_unique<Session>(m_api.get(), m_env.prefs.get(), m_env.secrets.get());
    m_store = std::make_unique<EventsStore>(m_session.get(), m_env.prefs.get());
    connect(m_session.get(), &Session::changed, this, &EventsApp::onSession);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                onForeground();
        });
}

EventsApp::~EventsApp() {
    // The store and the session are watched by widgets that may outlive this object's
    // members for a moment; stop listening first.
    disconnect(m_session.get(), nullptr, this, nullptr);
}

QCoro::Task<void> EventsApp::start() {
    // Both start at once; the store restores its documents and queue before its first await,
    // so nothing can be sent or replaced before they are back.
    QCoro::Task<void> storeInit = m_store->init();
    QCoro::Task<void> sessionInit = m_session->init();
    co_await std::move(storeInit);
    co_await std::move(sessionInit);
    m_started = true;
    m_signedIn = m_session->signedIn();
    Q_EMIT startedChanged();
    if (m_session->signedIn())
        m_store->loadHome();
}

void EventsApp::onSession() {
    const bool signedIn = m_session->signedIn();
    if (m_started && signedIn && !m_signedIn && m_session->ready())
        m_store->loadHome();
    m_signedIn = signedIn;
}

void EventsApp::onForeground() {
    if (m_session->signedIn())
        m_store->flush();
}
