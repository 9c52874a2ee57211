#include "ui/widgets/accessible/accessible_clickable.h"

#include <QAbstractButton>

AccessibleClickable::AccessibleClickable(QAbstractButton *button, QAccessible::Role role, bool toggles)
    : QAccessibleWidget(button, role)
    , m_toggles(toggles) {}

QAbstractButton *AccessibleClickable::button() const {
    return static_cast<QAbstractButton *>(widget());
}

QStringList AccessibleClickable::actionNames() const {
    QStringList names{pressAction()};
    if (m_toggles)
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleClickable::doAction(const QString &actionName) {
    const bool clicks = actionName == pressAction() || (m_toggles && actionName == toggleAction());
    if (!clicks) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (button()->isEnabled())
        button()->click();
}
