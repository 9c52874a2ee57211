#pragma once

#include "ui/screens/occasion/checklist_line.h"

#include <optional>

class QLabel;
class TapArea;

// One men-and-material line: its tick, what is needed with how many, who arranges it and for
// which function, and the × that deletes it at once. A tap on the text opens its change form.
class ArrangeLine : public ChecklistLine {
    Q_OBJECT
public:
    ArrangeLine(const OccasionRef &occasion, const ItemLine &line, QWidget *parent = nullptr);

    void update(const OccasionRef &occasion, const ItemLine &line);
    using QWidget::update;

    QString shownText() const override;
    QString shownDetails() const;

private:
    void render();
    void change();

    TapArea *m_body;
    QLabel *m_text;
    QLabel *m_details;
};

// The function choices of a change form: "All functions" (the empty text), then each function's
// name once, in the document's order.
Fields functionChoices(const Occ &occ);
