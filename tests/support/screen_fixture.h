#pragma once

#include "core/store/events_store.h"
#include "support/loopback.h"
#include "ui/nav/navigator.h"

#include <QList>
#include <QWidget>

#include <algorithm>
#include <memory>

// A signed-in demo user with an events store over the stand-in and a shown navigator for the
// screens under test.
struct ScreenFixture {
    ScreenFixture();
    ~ScreenFixture();

    // Makes the page the bottom one of the navigator.
    void showRoot(Page *page);
    // The page on top, once it is one of the given type.
    template <typename P>
    P *top() const {
        return qobject_cast<P *>(nav->top());
    }
    // The dialog panel showing, or null.
    QWidget *panel() const;

    Loopback net;
    std::unique_ptr<EventsStore> store;
    std::unique_ptr<Navigator> nav;
};

// The widgets of a type and name under a parent, top to bottom as laid out on screen.
template <typename W>
QList<W *> laidOut(const QWidget *parent, const QString &name) {
    QList<W *> found = parent->findChildren<W *>(name);
    found.removeIf([](W *w) { return !w->isVisibleTo(w->window()); });
    std::sort(found.begin(), found.end(), [parent](W *a, W *b) {
        const QPoint pa = a->mapTo(parent, QPoint());
        const QPoint pb = b->mapTo(parent, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
}
