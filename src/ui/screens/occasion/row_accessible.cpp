/*
 * Adapts occasion rows to Qt's accessibility classes, asking the row for its tick on every query
 * so that role and state follow it.
 */
#include "ui/screens/occasion/row_accessible.h"

#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/tick_box.h"

RowAccessible::RowAccessible(OccasionRow *row)
    : QAccessibleWidget(row) {}

OccasionRow *RowAccessible::row() const {
    // The cast holds because the constructor accepts nothing but an OccasionRow.
    return static_cast<OccasionRow *>(widget());
}

QAccessible::Role RowAccessible::role() const {
    return row()->tick() ? QAccessible::ListItem : QAccessible::Grouping;
}

QAccessible::State RowAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const TickBox *tick = row()->tick()) {
        state.checkable = true;
        state.checked = tick->value();
    }
    return state;
}

QAccessibleInterface *rowAccessible(const QString &, QObject *object) {
    if (auto *row = qobject_cast<OccasionRow *>(object))
        return new RowAccessible(row);
    // A null answer lets Qt try its other factories.
    return nullptr;
}
