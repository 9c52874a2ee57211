#pragma once

#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"

#include <QString>

#include <map>
#include <vector>

class QPushButton;
class QVBoxLayout;
class StageCard;

// The whole plan of tasks, stage by stage, with a button to add a task. Each stage is a card
// that expands and collapses; whether it starts open is decided when it is first drawn, and the
// user's choice stays while the tab lives.
class PlanTab : public OccasionTab {
    Q_OBJECT
public:
    explicit PlanTab(QWidget *parent = nullptr);
    ~PlanTab() override;

    void draw(const Occ &occ) override;

    // The stage cards in order on screen.
    std::vector<StageCard *> stages() const;

private:
    void drawStages(const Occ &occ);
    void addTask();
    void redraw();

    OccasionRef m_occasion;
    bool m_drawn = false;
    QVBoxLayout *m_column;
    QPushButton *m_add;
    // Cards by stage name and the name's occurrence (two stages may share a name).
    std::map<std::pair<QString, int>, StageCard *> m_cards;
    std::vector<StageCard *> m_order;
};
