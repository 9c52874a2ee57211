#pragma once

#include <QtGlobal>

#include <optional>

class Pill;
class QLabel;
class QColor;

// A day count as a pill: the countdown label, gold when more than a week away, else the danger
// colour (the main day and past days included). No count hides the pill.
void showDays(Pill *pill, std::optional<qint64> days);

// Paints a label's text in the colour.
void setLabelColor(QLabel *label, const QColor &color);
