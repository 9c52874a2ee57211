#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"

#include <optional>

class GlyphButton;
class QLabel;
class TickBox;

// One line of a samagri checklist: its tick, the thing with its quantity (struck through and
// muted once got) and the × that deletes it at once.
class SamagriLine : public OccasionRow {
    Q_OBJECT
public:
    // Reads the item row now (throws DocError for a value of the wrong type).
    SamagriLine(const Occ &occ, const json::object &item, QWidget *parent = nullptr);

    void update(const Occ &occ, const json::object &item);
    using QWidget::update;

    qint64 itemId() const { return m_line.id; }
    // The line's text as shown.
    QString shownText() const;

private:
    struct Line {
        qint64 id = 0;
        QString item;
        std::optional<QString> qty;
        bool got = false;
    };
    static Line read(const json::object &row);
    void render();
    Fields act(const QString &name) const;

    Line m_line;
    TickBox *m_tick;
    QLabel *m_text;
    GlyphButton *m_delete;
};
