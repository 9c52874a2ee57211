#pragma once

#include <QColor>

// Colours shared by every screen.
namespace colors {
inline const QColor accent = QColor::fromRgba(0xFFFF4F7B);
inline const QColor danger = QColor::fromRgba(0xFFFF4D6D);
inline const QColor amber = QColor::fromRgba(0xFFFFB23F);
inline const QColor green = QColor::fromRgba(0xFF2BF0A0);
inline const QColor gold = QColor::fromRgba(0xFFFFC857);
} // namespace colors
