#pragma once

#include "core/library/programme.h"
#include "ui/widgets/tap_area.h"

class QLabel;

// One programme of the library: its name, where it comes from (for one that is not the user's
// own) and a chevron; a tap opens it. It keeps its row to hand to the editor.
class ProgrammeTile : public TapArea {
    Q_OBJECT
public:
    explicit ProgrammeTile(QWidget *parent = nullptr);

    void draw(const Programme &programme);
    const Programme &programme() const { return m_programme; }

private:
    Programme m_programme;
    QLabel *m_title;
    QLabel *m_subtitle;
};
