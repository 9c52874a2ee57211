#include "ui/root/gate.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "ui/nav/navigator.h"
#include "ui/nav/page.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/login/login_screen.h"
#include "ui/theme/hud_background.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/spinner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

// The home's preparation behind the waiting page, posted at the lowest priority: answers queued
// before it (the keychain's, which sends the session check) are handled first.
const QEvent::Type kPrepareHome = QEvent::Type(QEvent::registerEventType());

// The page shown while the session is checked at start.
Page *waitingPage(QWidget *parent) {
    auto *page = new Page(parent);
    page->setObjectName(QStringLiteral("waitingPage"));
    page->setShowsAppBar(false);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *centre = new QWidget;
    auto *inner = new QVBoxLayout(centre);
    inner->addWidget(new Spinner, 0, Qt::AlignCenter);
    layout->addWidget(new HudBackground(centre));
    return page;
}

} // namespace

Gate::Gate(Navigator *navigator, Session *session, EventsStore *store, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_session(session)
    , m_store(store) {
    connect(session, &Session::changed, this, &Gate::update);
    if (store)
        connect(store, &EventsStore::actionSetAside, this, &Gate::tellSetAside);
    update();
}

bool Gate::event(QEvent *event) {
    if (event->type() != kPrepareHome)
        return QObject::event(event);
    prepareHome();
    return true;
}

void Gate::prepareHome() {
    if (m_navigator && m_shows == Shows::Waiting && m_store && m_store->home() && !m_preparedHome)
        m_preparedHome =
            m_navigator->prepareRoot([this](QWidget *parent) { return new HomeScreen(m_store, parent); });
    settle();
}

// After the answers queued by now: a check answered while the home was made puts it in place first.
void Gate::settle() {
    if (std::exchange(m_settled, true))
        return;
    QMetaObject::invokeMethod(this, &Gate::firstFrameReady, Qt::QueuedConnection);
}

void Gate::update() {
    const Shows want = !m_session->ready()     ? Shows::Waiting
                       : m_session->signedIn() ? Shows::Home
                                               : Shows::SignIn;
    if (m_placed && want == m_shows)
        return;
    m_shows = want;
    m_placed = true;
    if (want == Shows::Waiting)
        QCoreApplication::postEvent(this, new QEvent(kPrepareHome), Qt::LowEventPriority);
    else
        settle();
    if (!m_navigator)
        return;
    const bool prepared = want == Shows::Home && m_preparedHome;
    Page *page = prepared ? m_preparedHome.data() : make(want);
    m_navigator->setRoot(page);
    // The home made ready while waiting is put on the screen at once: a paint is asked for at
    // the lowest priority, after the answers that arrive meanwhile (the home's own reload among
    // them), which would otherwise hold the ready home back.
    if (prepared)
        page->window()->repaint();
}

// A queued change that the service kept refusing is no longer sent: the user hears why.
void Gate::tellSetAside(const QString &message) {
    if (!m_navigator || !m_navigator->top())
        return;
    snack(m_navigator->top(),
          t(QStringLiteral("A change could not be sent and was set aside:")) + QLatin1Char(' ') + t(message),
          true);
}

void Gate::tellPrefsSetAside() {
    if (!m_navigator || !m_navigator->top())
        return;
    snack(
        m_navigator->top(),
        t(QStringLiteral("Your saved data could not be read. It was set aside and the app started afresh.")),
        true, std::chrono::seconds(10));
}

// Built inside the frame it is shown in, as the home made ready while waiting is: putting it on
// the screen then neither moves nor styles it again.
Page *Gate::make(Shows what) {
    return m_navigator->prepareRoot([this, what](QWidget *parent) -> Page * {
        switch (what) {
        case Shows::Waiting:
            return waitingPage(parent);
        case Shows::SignIn:
            return new LoginScreen(m_session, parent);
        case Shows::Home:
            return new HomeScreen(m_store, parent);
        }
        return waitingPage(parent);
    });
}
