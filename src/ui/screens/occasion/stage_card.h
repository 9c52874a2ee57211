#pragma once

#include "ui/screens/occasion/task_list.h"
#include "ui/theme/hud_panel.h"

class QLabel;
class QPushButton;

// One stage of the plan: a head with the stage's name and its done count that opens and closes
// the card, and the stage's task rows.
class StageCard : public HudPanel {
    Q_OBJECT
public:
    StageCard(bool expanded, QWidget *parent = nullptr);

    // Draws the stage again from its row of "phases".
    void draw(const Occ &occ, const json::object &stage);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QString name() const { return m_name; }
    // The count at the head's end, e.g. "2/7".
    QString countText() const;
    bool isComplete() const { return m_complete; }
    TaskList *tasks() const { return m_tasks; }

private:
    void render();

    QString m_name;
    bool m_complete = false;
    QPushButton *m_head;
    QLabel *m_title;
    QLabel *m_count;
    QLabel *m_chevron;
    TaskList *m_tasks;
};
