#include "ui/widgets/accessible/accessible_progress.h"

#include "ui/widgets/progress_row.h"

#include <cmath>

AccessibleProgress::AccessibleProgress(ProgressRow *bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

ProgressRow *AccessibleProgress::bar() const {
    return static_cast<ProgressRow *>(widget());
}

QVariant AccessibleProgress::currentValue() const {
    return int(std::lround(bar()->value() * 100));
}

QString AccessibleProgress::text(QAccessible::Text t) const {
    const QString percent = QString::number(currentValue().toInt()) + QLatin1Char('%');
    if (t == QAccessible::Value)
        return percent;
    const QString own = QAccessibleWidget::text(t);
    return t == QAccessible::Name && own.isEmpty() ? percent : own;
}

void *AccessibleProgress::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}
