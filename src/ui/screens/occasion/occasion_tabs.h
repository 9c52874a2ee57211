#pragma once

#include "ui/screens/occasion/occasion_tab.h"

#include <QString>

#include <functional>
#include <vector>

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
