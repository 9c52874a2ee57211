#pragma once

#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/task_list.h"
#include "ui/theme/hud_panel.h"

#include "core/occ/stage.h"

#include <optional>
#include <vector>

class QLabel;
class ExpandHead;

// One stage of the plan: a head with the stage's name and its done count that opens and closes
// the card, and the stage's task rows. A stage that has never been open holds no row widgets:
// it keeps its own copy of its tasks and makes the rows when first opened.
class StageCard : public HudPanel {
    Q_OBJECT
public:
    StageCard(bool expanded, QWidget *parent = nullptr);

    // Draws the stage again, with its tasks as read from the occasion.
    void draw(const Occ &occ, const Stage &stage);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QString name() const { return m_name; }
    // The count at the head's end, e.g. "2/7".
    QString countText() const;
    bool isComplete() const { return m_complete; }
    // The stage's rows; empty until the stage is first opened.
    TaskList *tasks() const { return m_tasks; }

private:
    void render();
    void buildKept();

    QString m_name;
    bool m_complete = false;
    ExpandHead *m_head;
    QLabel *m_title;
    QLabel *m_count;
    QLabel *m_chevron;
    TaskList *m_tasks;
    bool m_built = false;
    // While the rows are not made: the occasion, and the stage's tasks as last drawn.
    OccasionRef m_occasion;
    std::optional<std::vector<Task>> m_kept;
};
