#pragma once

#include "ui/theme/box_painting.h"

#include <QMargins>
#include <QStyle>

class QPainter;
class QStyleOption;
class QStyleOptionMenuItem;
class QStyleOptionProgressBar;
class QStyleOptionTab;
class QWidget;

// The theme's drawing of the standard controls that are not buttons, for HudStyle.

// A text input's box: its border turns to the accent, twice as wide, while it has the focus.
BoxLook inputBox(QStyle::State state);

// The panel a widget's role gives it ("appbar", "card", "dialog", "sheet", "snack", "snack-bad"),
// or of a tab bar; false when the widget has none.
bool paintRolePanel(QPainter &painter, const QWidget *widget, const QRect &rect);

// How far inside a widget's role panel its contents sit: inside its border.
QMargins rolePanelInset(const QWidget *widget);

void paintCheckIndicator(QPainter &painter, const QStyleOption &option);
void paintRadioIndicator(QPainter &painter, const QStyleOption &option);
void paintComboArrow(QPainter &painter, const QRect &rect);
void paintMenuItem(QPainter &painter, const QStyleOptionMenuItem &item, const QStyle &style,
                   const QWidget *widget);
void paintTabShape(QPainter &painter, const QStyleOptionTab &tab);
void paintTabLabel(QPainter &painter, const QStyleOptionTab &tab);
void paintProgressChunk(QPainter &painter, const QStyleOptionProgressBar &bar);

// A tab's text: small, bold when selected.
QFont tabFont(bool selected);

// The spacing around a menu item's text and its check or icon column.
inline constexpr int menuItemHPadding = 18;
inline constexpr int menuItemVPadding = 8;
inline constexpr int menuColumnGap = 8;
