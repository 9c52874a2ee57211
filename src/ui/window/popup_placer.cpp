#include "ui/window/popup_placer.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

void PopupPlacer::install() {
    static PopupPlacer *placer = nullptr;
    if (placer || !qApp)
        return;
    placer = new PopupPlacer(qApp);
    qApp->installEventFilter(placer);
}

bool PopupPlacer::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::Show)
        return false;
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu || !menu->parentWidget())
        return false;
    // The window the menu belongs to, in the same coordinates as the menu's own place.
    const QRect bounds = menu->parentWidget()->window()->geometry();
    QRect place = menu->geometry();
    if (place.right() > bounds.right())
        place.moveRight(bounds.right());
    if (place.bottom() > bounds.bottom())
        place.moveBottom(bounds.bottom());
    if (place.left() < bounds.left())
        place.moveLeft(bounds.left());
    if (place.top() < bounds.top())
        place.moveTop(bounds.top());
    if (place.topLeft() != menu->pos())
        menu->move(place.topLeft());
    return false;
}
