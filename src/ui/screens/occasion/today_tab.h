#pragma once

#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class SectionCard;
class TaskList;
class FlowLayout;

// What to do now: the late tasks, this week's, the ones coming next, the next functions, the
// money in four figures, the service's helper pages and a few tips. The service decides which
// task belongs where; the tab only shows its lists.
class TodayTab : public OccasionTab {
    Q_OBJECT
public:
    explicit TodayTab(QWidget *parent = nullptr);
    ~TodayTab() override;

    void draw(const Occ &occ) override;

private:
    void drawTasks(const Occ &occ);
    void drawFunctions(const Occ &occ);
    void drawMoney(const Occ &occ);
    void drawHelpers(const Occ &occ);
    void drawTips(const Occ &occ);
    void retitle();
    void redraw();
    SectionCard *card(const QString &objectName, QWidget *child);

    OccasionRef m_occasion;
    bool m_drawn = false;
    QVBoxLayout *m_column;

    SectionCard *m_lateCard;
    TaskList *m_late;
    SectionCard *m_soonCard;
    TaskList *m_soon;
    QLabel *m_nothingSoon;
    SectionCard *m_laterCard;
    TaskList *m_later;
    SectionCard *m_functionsCard;
    QVBoxLayout *m_functions;
    QList<QLabel *> m_functionLines;
    SectionCard *m_moneyCard;
    QList<QLabel *> m_moneyLabels;
    QList<QLabel *> m_moneyAmounts;
    SectionCard *m_helpersCard;
    FlowLayout *m_helpers;
    QList<QPushButton *> m_chips;
    SectionCard *m_tipsCard;
    QVBoxLayout *m_tips;
    QList<QLabel *> m_tipLines;
};
