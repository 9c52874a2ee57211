#pragma once

#include "core/util/json_text.h"
#include "ui/widgets/tap_area.h"

class QLabel;

// One programme of the library: its name, where it comes from (for one that is not the user's
// own) and a chevron; a tap opens it. It keeps its row to hand to the editor.
class ProgrammeTile : public TapArea {
    Q_OBJECT
public:
    explicit ProgrammeTile(QWidget *parent = nullptr);

    // Shows a row; throws DocError when its texts do not read.
    void draw(const json::object &row);
    const json::object &row() const { return m_row; }

private:
    json::object m_row;
    QLabel *m_title;
    QLabel *m_subtitle;
};
