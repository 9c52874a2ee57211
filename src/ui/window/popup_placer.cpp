#include "ui/window/popup_placer.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>

namespace {

// The place moved into the bounds: back from the right and bottom edges first, so that a place
// larger than the bounds keeps its top left inside.
template <typename Rect>
Rect keptInside(Rect place, const Rect &bounds) {
    if (place.right() > bounds.right())
        place.moveRight(bounds.right());
    if (place.bottom() > bounds.bottom())
        place.moveBottom(bounds.bottom());
    if (place.left() < bounds.left())
        place.moveLeft(bounds.left());
    if (place.top() < bounds.top())
        place.moveTop(bounds.top());
    return place;
}

// A menu of a page inside the zoom wrapper is an item of its scene: it is kept inside the part of
// the page that the view shows (below any placement strip, at any zoom), and one taller than that
// part is cut to its height (a scrolling menu then scrolls). False for a menu outside a scene.
bool placeInScene(QMenu *menu) {
    QGraphicsProxyWidget *proxy = menu->graphicsProxyWidget();
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return false;
    const QGraphicsView *view = proxy->scene()->views().constFirst();
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (menu->height() > shown.height())
        menu->resize(menu->width(), int(shown.height()));
    const QRectF now = proxy->sceneBoundingRect();
    const QRectF place = keptInside(now, shown);
    if (place.topLeft() != now.topLeft())
        proxy->setPos(proxy->pos() + place.topLeft() - now.topLeft());
    return true;
}

} // namespace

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
    if (!menu || !menu->parentWidget() || placeInScene(menu))
        return false;
    // The window the menu belongs to, in the same coordinates as the menu's own place.
    const QRect place = keptInside(menu->geometry(), menu->parentWidget()->window()->geometry());
    if (place.topLeft() != menu->pos())
        menu->move(place.topLeft());
    return false;
}
