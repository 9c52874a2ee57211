#include "ui/widgets/accessible/accessible_expander.h"

#include "ui/widgets/expand_head.h"

AccessibleExpander::AccessibleExpander(ExpandHead *head)
    : AccessibleClickable(head, QAccessible::Button, true) {}

QAccessible::State AccessibleExpander::state() const {
    QAccessible::State state = AccessibleClickable::state();
    const bool expanded = button()->isChecked();
    state.expandable = true;
    state.expanded = expanded;
    state.collapsed = !expanded;
    return state;
}
