#pragma once

#include <QPushButton>

// A push button that does not measure its text again when another button has measured the same
// text in the same font: rows repeat the same few actions, and each measure of an emoji goes
// through the colour emoji font, which decodes the emoji's picture every time. Its size is the
// one a QPushButton has; only the text's measure is shared.
class MeasuredButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override;
};
