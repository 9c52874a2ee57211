#pragma once

#include "core/matri/verification.h"
#include "ui/theme/hud_panel.h"

#include <functional>

class QAbstractButton;

// One verification request on a profile: when it was asked, its state and result, the fee and
// whether it is paid; when done, each check with its result, the summary and who verified; while
// only requested and unpaid, the button that cancels it (without a question).
class VerificationReport : public HudPanel {
    Q_OBJECT
public:
    VerificationReport(const Verification &record, std::function<void(QAbstractButton *)> onCancel,
                       QWidget *parent = nullptr);
};
