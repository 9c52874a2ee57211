#pragma once

#include "core/occ/item_line.h"
#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"

#include <optional>

class GlyphButton;
class QHBoxLayout;
class QLabel;
class TickBox;

// A line of a checklist of things to get: its tick, what the line shows, and the × that deletes
// it at once. Both post to "item" with the line's id; the line goes with the next copy of the
// occasion.
class ChecklistLine : public OccasionRow {
    Q_OBJECT
public:
    qint64 itemId() const { return m_line.id; }
    // The line's text as shown.
    virtual QString shownText() const = 0;

protected:
    // The tick, the × and the line are named after `name` ("…Tick", "…Delete", "…Line_" and the
    // id); an action carries `back` when it is given.
    ChecklistLine(const OccasionRef &occasion, ItemLine line, const QString &name,
                  std::optional<QString> back, QWidget *parent);

    // Puts the line's body between the tick and the ×.
    void setBody(QWidget *body);
    // Takes the line of a new copy of the occasion.
    void take(const OccasionRef &occasion, const ItemLine &line);
    const ItemLine &line() const { return m_line; }
    // Shows the tick and names the tick and the × after the line's text.
    void renderTick();
    // The text label of a line: struck through once got.
    static void showText(QLabel *label, const QString &text, bool got);
    // The action on this line: `act`, `iid`, then `back` when the line has one.
    Fields act(const QString &name) const;

private:
    ItemLine m_line;
    std::optional<QString> m_back;
    QHBoxLayout *m_row;
    TickBox *m_tick;
    GlyphButton *m_delete;
};
