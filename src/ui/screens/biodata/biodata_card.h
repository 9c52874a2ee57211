#pragma once

#include "core/matri/biodata_doc.h"
#include "ui/widgets/tap_area.h"

class Avatar;
class QLabel;
class QToolButton;

// One biodata of the list: its photo and name; tapped it opens the form. Its publish and print
// buttons are named with the biodata's name.
class BiodataCard : public TapArea {
    Q_OBJECT
public:
    explicit BiodataCard(bool canPublish, QWidget *parent = nullptr);

    void draw(const BiodataRow &row);
    const BiodataRow &row() const { return m_row; }

Q_SIGNALS:
    void publish();
    void print();

private:
    void nameButtons();

    BiodataRow m_row;
    Avatar *m_avatar;
    QLabel *m_name;
    QToolButton *m_publish;
    QToolButton *m_print;
};
