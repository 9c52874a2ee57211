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
    // Reads the item row now (throws DocError for a value of the wrong type).
    ArrangeLine(const Occ &occ, const json::object &item, QWidget *parent = nullptr);

    void update(const Occ &occ, const json::object &item);
    using QWidget::update;

    QString shownText() const override;
    QString shownDetails() const;

private:
    struct Extra {
        std::optional<QString> who;
        std::optional<QString> function;
    };
    static Extra read(const json::object &row);
    void render();
    void change();

    Extra m_extra;
    TapArea *m_body;
    QLabel *m_text;
    QLabel *m_details;
};

// The function choices of a change form: "All functions" (the empty text), then each function's
// name once, in the document's order.
Fields functionChoices(const Occ &occ);
