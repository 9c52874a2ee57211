#pragma once

#include "core/util/json_text.h"
#include "ui/widgets/tap_area.h"

class ElidedLabel;
class Pill;
class ProfilePhoto;
class QLabel;

// The list card of a profile as other families see it: the picture, the name with the verified
// pill, and the lines of age and place, education and work, religion, community and marital
// status, and the warning of a declared case. A tap anywhere on it opens the profile.
class MCard : public TapArea {
    Q_OBJECT
public:
    explicit MCard(QWidget *parent = nullptr);

    qint64 profileId() const { return m_id; }
    // Shows a card with the option lists of the document ("options"); throws DocError when a
    // value of the card is of the wrong type.
    void draw(const json::object &card, const json::object &opts);

private:
    qint64 m_id = 0;
    ProfilePhoto *m_photo;
    ElidedLabel *m_name;
    Pill *m_verified;
    QLabel *m_basics;
    QLabel *m_work;
    QLabel *m_faith;
    QLabel *m_warning;
};
