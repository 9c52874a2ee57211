#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The small pieces the matrimony screens share.

// A plain-text label of the given point size, in a colour (the text colour when none is valid).
QLabel *matriLine(const QString &objectName, qreal pointSize = 13.5, const QColor &color = {},
                  int weight = 400);
// A muted plain-text label of the given point size.
QLabel *mutedLine(const QString &objectName, qreal pointSize = 12);

enum class ButtonLook { Filled, Outlined, Text };
// A button of the look; its text is set by the caller.
QPushButton *matriButton(const QString &objectName, ButtonLook look, const QString &iconName = {},
                         const QColor &color = {});
