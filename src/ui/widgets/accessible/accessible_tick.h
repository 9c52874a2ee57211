#pragma once

#include "ui/widgets/accessible/accessible_clickable.h"

class TickBox;

// A tick box to assistive technology: a check box, checked as it shows. Toggling it clicks it:
// the box changes only when its owner sets the new value.
class AccessibleTick : public AccessibleClickable {
public:
    explicit AccessibleTick(TickBox *box);

    QAccessible::State state() const override;
};
