#include "ui/nav/overlay_accessible.h"

#include "ui/nav/overlay.h"

OverlayAccessible::OverlayAccessible(OverlayPanel *panel)
    : QAccessibleWidget(panel, QAccessible::Dialog) {}

QAccessible::State OverlayAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = true;
    return state;
}

QAccessibleInterface *overlayAccessible(const QString &, QObject *object) {
    if (auto *panel = qobject_cast<OverlayPanel *>(object))
        return new OverlayAccessible(panel);
    return nullptr;
}
