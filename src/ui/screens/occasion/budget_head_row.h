#pragma once

#include "core/occ/budget_head.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/tap_area.h"

#include <QString>

class ProgressRow;
class QLabel;

// One budget head: its name, what is paid and due against what is planned, and a bar of how
// full it is (red when over budget, else gold). A head the service keeps with an id opens the
// change dialog when tapped; one without an id cannot be changed.
class BudgetHeadRow : public TapArea {
    Q_OBJECT
public:
    explicit BudgetHeadRow(QWidget *parent = nullptr);

    void draw(const OccasionRef &occasion, const BudgetHead &head);

    QString figure() const;
    double bar() const;
    bool isOver() const { return m_head.over; }

private:
    void render();
    void change();

    OccasionRef m_occasion;
    BudgetHead m_head;
    bool m_drawn = false;
    QLabel *m_name;
    QLabel *m_figure;
    ProgressRow *m_bar;
};
