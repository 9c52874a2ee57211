#pragma once

#include <QObject>

// Keeps menus inside the part of the page that shows: a menu that would open past its right or
// bottom edge is moved back in (to the left of the point, or above it), one that would start above
// it (behind a placement strip) is moved down, and one taller than it is cut to its height. Menus
// of the pages live inside the zoom wrapper, where the desktop's own screen edges mean nothing.
class PopupPlacer : public QObject {
    Q_OBJECT
public:
    // Watches every menu of the application from now on; once is enough.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
