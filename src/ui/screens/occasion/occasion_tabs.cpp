/*
 * Holds the table from which OccasionScreen builds its tab bar and page stack, and from which it
 * takes the tab texts on each drawing.
 */
#include "ui/screens/occasion/occasion_tabs.h"

#include "ui/screens/occasion/arrange_tab.h"
#include "ui/screens/occasion/days_tab.h"
#include "ui/screens/occasion/details_tab.h"
#include "ui/screens/occasion/functions_tab.h"
#include "ui/screens/occasion/guests_tab.h"
#include "ui/screens/occasion/money_tab.h"
#include "ui/screens/occasion/plan_tab.h"
#include "ui/screens/occasion/team_tab.h"
#include "ui/screens/occasion/today_tab.h"
#include "ui/screens/occasion/vendors_tab.h"

// The occasion's tabs in their order: a tab joins the screen with one entry here.
const std::vector<OccasionTabSpec> &occasionTabs() {
    // Built on the first call and shared by later ones, so the labels are stored untranslated:
    // drawHead() passes them through t() each time, which keeps them right after a change of
    // language. The makers return a widget without a parent, and the screen's page stack adopts
    // it. The trailing true of the Plan entry is countsLate; the others keep the default of false.
    static const std::vector<OccasionTabSpec> tabs = {
        {QStringLiteral("🏁"), N_(QStringLiteral("Today")), [] { return new TodayTab; }},
        {QStringLiteral("🗓️"), N_(QStringLiteral("Day by day")), [] { return new DaysTab; }},
        {QStringLiteral("🗂️"), N_(QStringLiteral("Plan")), [] { return new PlanTab; }, true},
        {QStringLiteral("🧰"), N_(QStringLiteral("Men & material")), [] { return new ArrangeTab; }},
        {QStringLiteral("🤝"), N_(QStringLiteral("Team & duties")), [] { return new TeamTab; }},
        {QStringLiteral("🪔"), N_(QStringLiteral("Functions")), [] { return new FunctionsTab; }},
        {QStringLiteral("💰"), N_(QStringLiteral("Money")), [] { return new MoneyTab; }},
        {QStringLiteral("👥"), N_(QStringLiteral("Guests")), [] { return new GuestsTab; }},
        {QStringLiteral("🧑‍🍳"), N_(QStringLiteral("Vendors")), [] { return new VendorsTab; }},
        {QStringLiteral("⚙️"), N_(QStringLiteral("Details")), [] { return new DetailsTab; }},
    };
    return tabs;
}
