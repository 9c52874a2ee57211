#pragma once

#include "core/link/placements/placement_entry.h"

#include <QPushButton>

namespace mivoplaces {

// One card of a "cards" or "slider" placement, 190 wide: its picture (cropped to fill) or its
// icon, its title and, without a picture, its text; a tap opens its link.
class Card : public QPushButton {
    Q_OBJECT
public:
    Card(const PlacementEntry &entry, int height, QWidget *parent = nullptr);
};

// The text cut to at most that many lines of the width, the last one ending with an ellipsis.
QString elideLines(const QString &text, const QFont &font, int width, int lines);

} // namespace mivoplaces
