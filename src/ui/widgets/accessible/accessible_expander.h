#pragma once

#include "ui/widgets/accessible/accessible_clickable.h"

class ExpandHead;

// The head of a card that opens and closes, to assistive technology: a button that is
// expandable, expanded or collapsed as the card is.
class AccessibleExpander : public AccessibleClickable {
public:
    explicit AccessibleExpander(ExpandHead *head);

    QAccessible::State state() const override;
};
