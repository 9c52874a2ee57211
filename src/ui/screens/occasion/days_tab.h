#pragma once

#include "ui/screens/occasion/occasion_tab.h"

#include <QString>

#include <vector>

class EmptyState;
class EventsStore;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The occasion day by day: for each day its functions with their rites (tickable and editable),
// the men and material given to each function, a button to add a rite, and the tasks due that
// day; a dated day can be run with the run-the-day screen. Day panels, functions and rows are
// drawn again in place.
class DaysTab : public OccasionTab {
    Q_OBJECT
public:
    explicit DaysTab(QWidget *parent = nullptr);
    ~DaysTab() override;

    void draw(const Occ &occ) override;

private:
    class Panel;

    QVBoxLayout *m_column;
    EmptyState *m_empty;
    QLabel *m_note;
    std::vector<Panel *> m_panels; // one per day, in the document's order
};

// The text button that adds a rite to a function of the occasion (back "days"), from the
// store's copy of the occasion at the time of the tap.
QPushButton *addRiteButton(EventsStore *store, qint64 occasionId, qint64 functionId);
