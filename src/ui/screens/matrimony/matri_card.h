#pragma once

#include "core/matri/profile_card.h"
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
    void draw(const ProfileCard &card);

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
