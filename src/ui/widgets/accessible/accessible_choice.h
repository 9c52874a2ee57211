#pragma once

#include "ui/widgets/accessible/accessible_clickable.h"

class ChoiceButton;

// A choice button to assistive technology: a combo box whose value is the label shown; pressing
// it opens its menu of options.
class AccessibleChoice : public AccessibleClickable {
public:
    explicit AccessibleChoice(ChoiceButton *button);

    QString text(QAccessible::Text kind) const override;
};

// The factory that gives choice buttons their interface; nothing for any other object.
QAccessibleInterface *choiceAccessible(const QString &className, QObject *object);
