/*
 * Makes the labels and buttons of the matrimony screens in the theme's font, colours and roles,
 * with object names given by the caller.
 */
#include "ui/screens/matrimony/matri_ui.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Point sizes of the screens' texts, in the theme's logical pixels.
qreal pixels(qreal pointSize) {
    // 13.5 points become 18 pixels and 12 become 16. The product is taken first, in floating
    // point, so 4 / 3 is not cut to 1.
    return pointSize * 4 / 3;
}

} // namespace

QLabel *matriLine(const QString &objectName, qreal pointSize, const QColor &color, int weight) {
    QLabel *label = plainLabel(objectName);
    label->setFont(hudFont(pixels(pointSize), weight));
    // The default colour is invalid and leaves the label with the colour it already has.
    if (color.isValid())
        setTextColor(label, color);
    return label;
}

QLabel *mutedLine(const QString &objectName, qreal pointSize) {
    return matriLine(objectName, pointSize, colors::muted);
}

QPushButton *matriButton(const QString &objectName, ButtonLook look, const QString &iconName,
                         const QColor &color) {
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    // A filled button gets no role and keeps the theme's plain button look.
    if (look == ButtonLook::Outlined)
        setHudRole(button, QStringLiteral("outlined"));
    else if (look == ButtonLook::Text)
        setHudRole(button, QStringLiteral("text"));
    // The icon follows a given colour, as the text does below; otherwise it is onPrimary on a
    // filled button and accent on the other looks.
    const QColor tint = color.isValid()              ? color
                        : look == ButtonLook::Filled ? colors::onPrimary
                                                     : colors::accent;
    // name() gives the colour as #rrggbb, so any transparency in it is dropped.
    if (color.isValid())
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(color.name()));
    if (!iconName.isEmpty())
        setLeadingIcon(button, iconName, tint);
    return button;
}
