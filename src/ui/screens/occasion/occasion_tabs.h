#pragma once

#include "ui/screens/occasion/occasion_tab.h"

#include <QString>

#include <functional>
#include <vector>

class EmptyState;

// One tab of the occasion screen: its emoji, its English label (shown through t) and how to make
// it. The Plan tab adds the number of late tasks to its text.
struct OccasionTabSpec {
    QString emoji;
    QString label;
    std::function<OccasionTab *()> make;
    bool countsLate = false;
};

// The ten tabs of the occasion screen, in order.
const std::vector<OccasionTabSpec> &occasionTabs();

// Stands in for a tab that is not part of the application yet: its name over an empty state.
class PlaceholderTab : public OccasionTab {
    Q_OBJECT
public:
    PlaceholderTab(const QString &emoji, const QString &label, QWidget *parent = nullptr);
    void draw(const Occ &) override {}

private:
    EmptyState *m_empty;
};
