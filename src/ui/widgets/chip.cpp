/*
 * Makes a chip from a MeasuredButton: only a Choice can be checked, and an empty English text
 * skips liveText, leaving the label to the caller.
 */
#include "ui/widgets/chip.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/measured_button.h"

QPushButton *chipButton(const QString &objectName, ChipKind kind, const QString &english, QWidget *parent) {
    auto *button = new MeasuredButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(kind == ChipKind::Choice);
    setHudRole(button, QStringLiteral("chip"));
    if (!english.isEmpty())
        liveText(button, english);
    return button;
}
