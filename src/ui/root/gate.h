#pragma once

#include <QObject>
#include <QPointer>

class EventsStore;
class Navigator;
class Page;
class Session;

// The bottom page of the navigator: a waiting page while the session is being checked, the
// sign-in screen when nobody is signed in, the home screen otherwise. It changes by itself
// whenever the session notifies; the pages above it stay. While the waiting page shows a cached
// home document, the home screen is made ready from it, unseen: when the check lets the user in,
// the home then only needs painting.
class Gate : public QObject {
    Q_OBJECT
public:
    Gate(Navigator *navigator, Session *session, EventsStore *store, QObject *parent = nullptr);

    enum class Shows { Waiting, SignIn, Home };
    Shows shows() const { return m_shows; }

    // Tells the user once that the saved preferences could not be read and were set aside.
    void tellPrefsSetAside();

Q_SIGNALS:
    // Once, when what the gate shows first is ready to be painted: the sign-in or home screen, or
    // the waiting page once the home has been made ready behind it (or there is none to make).
    // Answers that arrived meanwhile have been handled by then: a check answered while the home
    // was being made has put the home in place, and the window's first frame is the home.
    void firstFrameReady();

protected:
    bool event(QEvent *event) override;

private:
    void update();
    void prepareHome();
    void settle();
    void tellSetAside(const QString &message);
    Page *make(Shows what);

    QPointer<Navigator> m_navigator;
    Session *m_session;
    EventsStore *m_store;
    Shows m_shows = Shows::Waiting;
    bool m_placed = false;
    bool m_settled = false;
    QPointer<Page> m_preparedHome; // made ready while the session is checked
};
