#pragma once

#include "ui/theme/hud_theme.h"

#include <QtGlobal>

#include <optional>

class Pill;
class QLabel;
class QColor;

// A day count as a pill: the countdown label, gold when more than a week away, else the danger
// colour (the main day and past days included). No count hides the pill.
void showDays(Pill *pill, std::optional<qint64> days);
