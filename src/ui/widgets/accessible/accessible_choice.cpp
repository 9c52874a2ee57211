#include "ui/widgets/accessible/accessible_choice.h"

#include "ui/widgets/choice_button.h"

AccessibleChoice::AccessibleChoice(ChoiceButton *button)
    : AccessibleClickable(button, QAccessible::ComboBox) {}

QString AccessibleChoice::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return static_cast<const ChoiceButton *>(button())->currentLabel();
    return AccessibleClickable::text(kind);
}

QAccessibleInterface *choiceAccessible(const QString &, QObject *object) {
    if (auto *button = qobject_cast<ChoiceButton *>(object))
        return new AccessibleChoice(button);
    return nullptr;
}
