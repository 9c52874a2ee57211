#pragma once

#include "ui/nav/page.h"
#include "ui/screens/screen_links.h"

#include <QCoroTask>

#include <vector>

class DrawWhenShown;
class EmptyState;
class EventsStore;
class Occ;
class OccasionTab;
class Pill;
class Spinner;
class QStackedWidget;
class QTabBar;
class QToolButton;

// One occasion: its name, its key figures as pills, the offline strip for its queued changes and
// its ten tabs. It starts loading the occasion when made and draws the store's copy again on
// every notice of the store and change of language, with a new Occ handed to the tabs each time;
// the selected tab and each tab's own scroll position survive. Only the shown tab is drawn at
// once; another is drawn with the current copy when it is selected.
class OccasionScreen : public Page {
    Q_OBJECT
public:
    // fresh: the occasion was just made; the screen then tells the user once that the plan is ready.
    OccasionScreen(EventsStore *store, qint64 id, bool fresh = false, QWidget *parent = nullptr);
    OccasionScreen(EventsStore *store, qint64 id, bool fresh, OccasionLinks links, QWidget *parent = nullptr);

    qint64 id() const { return m_id; }
    bool fresh() const { return m_fresh; }
    OccasionTab *tab(int index) const;
    QTabBar *tabBar() const { return m_tabBar; }

    // Loads the occasion again (what pulling a tab down does).
    void refresh();

Q_SIGNALS:
    // A load of the occasion has ended, whatever its outcome; the screen shows what the store holds.
    void loadEnded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void draw();
    void drawWaiting();
    void drawHead(const Occ &occ);
    void drawTab(int index);
    void printPlan();
    void runDay();
    QCoro::Task<void> load();

    EventsStore *m_store;
    qint64 m_id;
    bool m_fresh;
    bool m_toldFresh = false;
    int m_loads = 0;
    OccasionLinks m_links;
    QWidget *m_actions;
    QToolButton *m_run;
    QToolButton *m_print;
    QToolButton *m_refresh;
    QTabBar *m_tabBar;
    QStackedWidget *m_body;
    Spinner *m_spinner;
    EmptyState *m_empty;
    Pill *m_date;
    Pill *m_days;
    Pill *m_done;
    Pill *m_money;
    QStackedWidget *m_pages;
    std::vector<OccasionTab *> m_tabs;
    std::vector<bool> m_stale;
    DrawWhenShown *m_drawer = nullptr;
};
