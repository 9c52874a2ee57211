#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"

#include <optional>

class GlyphButton;
class QLabel;
class TapArea;
class TickBox;

// One men-and-material line: its tick, what is needed with how many, who arranges it and for
// which function, and the × that deletes it at once. A tap on the text opens its change form.
class ArrangeLine : public OccasionRow {
    Q_OBJECT
public:
    // Reads the item row now (throws DocError for a value of the wrong type).
    ArrangeLine(const Occ &occ, const json::object &item, QWidget *parent = nullptr);

    void update(const Occ &occ, const json::object &item);
    using QWidget::update;

    qint64 itemId() const { return m_line.id; }
    QString shownText() const;
    QString shownDetails() const;

private:
    struct Line {
        qint64 id = 0;
        QString item;
        std::optional<QString> qty;
        bool got = false;
        std::optional<QString> who;
        std::optional<QString> function;
    };
    static Line read(const json::object &row);
    void render();
    void change();
    Fields act(const QString &name) const;

    Line m_line;
    TickBox *m_tick;
    TapArea *m_body;
    QLabel *m_text;
    QLabel *m_details;
    GlyphButton *m_delete;
};

// The function choices of a change form: "All functions" (the empty text), then each function's
// name once, in the document's order.
Fields functionChoices(const Occ &occ);
