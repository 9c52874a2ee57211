#pragma once

#include <QAccessibleWidget>

class OverlayPanel;

// An overlay panel (a dialog, a confirmation, a sheet) to assistive technology: a modal dialog
// named by its title.
class OverlayAccessible : public QAccessibleWidget {
public:
    explicit OverlayAccessible(OverlayPanel *panel);

    QAccessible::State state() const override;
};

// The factory that gives overlay panels their interface; nothing for any other object.
QAccessibleInterface *overlayAccessible(const QString &className, QObject *object);
