#pragma once

#include "ui/screens/occasion/checklist_line.h"

class QLabel;

// One line of a samagri checklist: its tick, the thing with its quantity (struck through and
// muted once got) and the × that deletes it at once.
class SamagriLine : public ChecklistLine {
    Q_OBJECT
public:
    SamagriLine(const OccasionRef &occasion, const ItemLine &line, QWidget *parent = nullptr);

    void update(const OccasionRef &occasion, const ItemLine &line);
    using QWidget::update;

    QString shownText() const override;

private:
    void render();

    QLabel *m_text;
};
