#include "ui/widgets/accessible/accessible_tick.h"

#include "ui/widgets/tick_box.h"

AccessibleTick::AccessibleTick(TickBox *box)
    : AccessibleClickable(box, QAccessible::CheckBox, true) {}

QAccessible::State AccessibleTick::state() const {
    QAccessible::State state = AccessibleClickable::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}
