#pragma once

class QAbstractScrollArea;
class QLabel;
class QString;
class QWidget;

// What the theme's style sets on a widget when it polishes it: a label's or a push button's font
// and colours by role, a scroll area's see-through background. The font and palette a widget had
// before are kept, and given back when the style lets the widget go (a new role, another style).

void polishLabel(QLabel *label, const QString &role);
void polishPushButton(QWidget *button);
void polishScrollArea(QAbstractScrollArea *area);
void giveBackFontAndPalette(QWidget *widget);

// A plain or rich text area, which the theme draws as a text input.
bool isTextArea(const QWidget *widget);
