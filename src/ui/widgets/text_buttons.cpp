#include "ui/widgets/text_buttons.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/measured_button.h"

QPushButton *pushButton(const QString &objectName, ButtonKind kind, const QString &iconName,
                        const QString &english, QWidget *parent) {
    auto *button = new MeasuredButton(parent);
    button->setObjectName(objectName);
    if (kind == ButtonKind::Outlined)
        setHudRole(button, QStringLiteral("outlined"));
    else if (kind == ButtonKind::Text)
        setHudRole(button, QStringLiteral("text"));
    if (!iconName.isEmpty())
        button->setIcon(icon(iconName, kind == ButtonKind::Filled ? colors::onPrimary : colors::accent));
    if (!english.isEmpty())
        liveText(button, english);
    return button;
}

QPushButton *textButton(const QString &objectName, const QString &iconName, const QString &english,
                        QWidget *parent) {
    return pushButton(objectName, ButtonKind::Text, iconName, english, parent);
}
