#pragma once

#include "ui/theme/box_painting.h"

#include <QMargins>
#include <QStyle>

#include <optional>

class QWidget;

// How a push or tool button is drawn in one state: chosen by its role (the "hud" property: none,
// "outlined", "text", "fab", "chip", "segment", "link", "danger") and by the colours a screen gave
// it with setButtonColors.
struct ButtonLook {
    BoxLook box;
    QColor text;
    QMargins padding;
    int weight = 800;
    bool alignLeft = false;
};

// Colours a screen gives one button in place of its role's (a card's own colours, a warning).
struct ButtonColors {
    std::optional<QColor> fill;
    std::optional<QColor> text;
    std::optional<QColor> border;
};
void setButtonColors(QWidget *button, const ButtonColors &colors);

ButtonLook pushButtonLook(const QWidget *button, QStyle::State state);
ButtonLook toolButtonLook(const QWidget *button, QStyle::State state);
