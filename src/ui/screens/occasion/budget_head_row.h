#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/tap_area.h"

#include <QString>

#include <optional>

class ProgressRow;
class QLabel;

// One budget head: its name, what is paid and due against what is planned, and a bar of how
// full it is (red when over budget, else gold). A head the service keeps with an id opens the
// change dialog when tapped; one without an id cannot be changed.
class BudgetHeadRow : public TapArea {
    Q_OBJECT
public:
    explicit BudgetHeadRow(QWidget *parent = nullptr);

    void draw(const OccasionRef &occasion, const json::object &head);

    QString figure() const;
    double bar() const;
    bool isOver() const { return m_head.over; }

private:
    struct Head {
        std::optional<qint64> id;
        QString head;
        double used = 0; // paid + due
        double planned = 0;
        double bar = 0;
        bool over = false;
        bool operator==(const Head &) const = default;
    };
    static Head read(const json::object &row);
    void render();
    void change();

    OccasionRef m_occasion;
    Head m_head;
    bool m_drawn = false;
    QLabel *m_name;
    QLabel *m_figure;
    ProgressRow *m_bar;
};
