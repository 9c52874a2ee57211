#pragma once

#include "core/occ/home_section.h"
#include "ui/nav/page.h"
#include "ui/screens/screen_links.h"

#include <QCoroTask>

#include <memory>

class DrawWhenShown;
class EventsStore;
class EmptyState;
class QLabel;
class QMenu;
class Spinner;
class QScrollArea;
class QToolButton;
class QWidget;

// The hub of the application: the occasions in planning with their countdown and progress, the
// festivals coming up, the ways to plan a new occasion by section, the finished and cancelled
// occasions, and the menu to the other screens and sign-out. It draws the store's home document
// and draws it again in place on every notice of the store and change of language; the list's
// scroll position and the open sections survive. F5 or the refresh button loads it again.
class HomeScreen : public Page {
    Q_OBJECT
public:
    explicit HomeScreen(EventsStore *store, QWidget *parent = nullptr);
    HomeScreen(EventsStore *store, HomeLinks links, QWidget *parent = nullptr);
    ~HomeScreen() override;

    // Loads the home document again (what pulling the list down does).
    void refresh();

private:
    class Parts;

    void buildBar();
    void buildList();
    void buildOccasions();
    void buildFestivals();
    void buildWays();
    void buildFinished();
    void draw();
    void drawBusy();
    void drawOccasions(const std::vector<HomeOccasion> &planning);
    void drawFestivals(const std::vector<Festival> &festivals);
    void drawSections(const std::vector<WayGroup> &groups, bool firstOpens);
    void drawFinished(const std::vector<HomeOccasion> &finished);
    void fillMenu();
    void onMenu(const QString &value);
    void openOccasion(qint64 id);
    void openNew(const QString &key);
    void open(Page *page);
    QCoro::Task<void> signOut();

    EventsStore *m_store;
    HomeLinks m_links;
    std::unique_ptr<Parts> m_parts;
    QToolButton *m_refresh;
    QToolButton *m_menuButton;
    Spinner *m_busy;
    QMenu *m_menu;
    DrawWhenShown *m_drawer = nullptr;
};
