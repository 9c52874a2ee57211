#pragma once

#include "ui/screens/occasion/checklist_line.h"

class QLabel;

// One line of a samagri checklist: its tick, the thing with its quantity (struck through and
// muted once got) and the × that deletes it at once.
class SamagriLine : public ChecklistLine {
    Q_OBJECT
public:
    // Reads the item row now (throws DocError for a value of the wrong type).
    SamagriLine(const Occ &occ, const json::object &item, QWidget *parent = nullptr);

    void update(const Occ &occ, const json::object &item);
    using QWidget::update;

    QString shownText() const override;

private:
    void render();

    QLabel *m_text;
};
