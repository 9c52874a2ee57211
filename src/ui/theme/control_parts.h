#pragma once

#include <QRect>
#include <QStyle>

#include <optional>

class QStyleOptionComplex;

// Where the parts of the theme's fields and scroll bars lie, for HudStyle.

// Spacing inside a text input (left and right, top and bottom), and the width of a drop-down's
// arrow.
inline constexpr int inputHPadding = 12;
inline constexpr int inputVPadding = 6;
inline constexpr int comboArrowWidth = 28;
// The width of a number field's up and down buttons, one over the other at its end.
inline constexpr int spinButtonsWidth = 20;
// Spacing inside a text area, within its border.
inline constexpr int textAreaPadding = 6;

// A thin scroll bar without arrows: its handle as long as the part of the page shown, at least
// minimumHandle; the pages before and after it. Empty for a part it has not.
QRect scrollBarPart(const QStyleOptionComplex &option, QStyle::SubControl sub, int minimumHandle);
// A drop-down: its frame, its text and its arrow at the end; none for a part the toolkit places.
std::optional<QRect> comboBoxPart(const QStyleOptionComplex &option, QStyle::SubControl sub);
// A number field: its frame, its text and its up and down buttons, one over the other at the
// end; none for a part the toolkit places.
std::optional<QRect> spinBoxPart(const QStyleOptionComplex &option, QStyle::SubControl sub);
