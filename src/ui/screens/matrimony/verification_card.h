#pragma once

#include "core/matri/desk_verification.h"
#include "ui/widgets/tap_area.h"

class QLabel;

// A verification request on the owner's desk: whose, who asked and when, its state, result and
// payment; tapped it opens the verification editor.
class VerificationCard : public TapArea {
    Q_OBJECT
public:
    explicit VerificationCard(QWidget *parent = nullptr);

    void draw(const DeskVerification &record);
    const DeskVerification &record() const { return m_record; }

private:
    void drawTexts();

    DeskVerification m_record;
    QLabel *m_title;
    QLabel *m_subtitle;
};

// "Own profile" for a request its owner made, else "Report for a matched family"; translated.
QString verificationKind(const DeskVerification &record);
