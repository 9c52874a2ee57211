#include "ui/widgets/chip.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/hud_theme.h"

#include <QPushButton>

QPushButton *chipButton(const QString &objectName, ChipKind kind, const QString &english, QWidget *parent) {
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(kind == ChipKind::Choice);
    setHudRole(button, QStringLiteral("chip"));
    if (!english.isEmpty())
        liveText(button, english);
    return button;
}
