#pragma once

#include "ui/widgets/tap_area.h"

// The head of a card that opens and closes its body: checked while the card is open. A tap, Space
// or the accessible press toggles it; the card follows toggled().
class ExpandHead : public TapArea {
    Q_OBJECT
public:
    explicit ExpandHead(bool expanded, QWidget *parent = nullptr);

    bool isExpanded() const { return isChecked(); }
    void setExpanded(bool expanded) { setChecked(expanded); }
};
