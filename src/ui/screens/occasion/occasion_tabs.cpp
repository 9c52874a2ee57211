#include "ui/screens/occasion/occasion_tabs.h"

#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/arrange_tab.h"
#include "ui/screens/occasion/days_tab.h"
#include "ui/screens/occasion/details_tab.h"
#include "ui/screens/occasion/functions_tab.h"
#include "ui/screens/occasion/guests_tab.h"
#include "ui/screens/occasion/money_tab.h"
#include "ui/screens/occasion/plan_tab.h"
#include "ui/screens/occasion/team_tab.h"
#include "ui/screens/occasion/today_tab.h"
#include "ui/widgets/empty_state.h"

#include <QVBoxLayout>

namespace {

OccasionTabSpec placeholder(const char *emoji, const char *label) {
    const QString e = QString::fromUtf8(emoji);
    const QString l = QString::fromUtf8(label);
    return {e, l, [e, l] { return new PlaceholderTab(e, l); }};
}

} // namespace

// A tab joins the screen by replacing its placeholder with its own maker, as Today, Day by day and Plan do.
const std::vector<OccasionTabSpec> &occasionTabs() {
    static const std::vector<OccasionTabSpec> tabs = {
        {QStringLiteral("🏁"), N_(QStringLiteral("Today")), [] { return new TodayTab; }},
        {QStringLiteral("🗓️"), N_(QStringLiteral("Day by day")), [] { return new DaysTab; }},
        {QStringLiteral("🗂️"), N_(QStringLiteral("Plan")), [] { return new PlanTab; }, true},
        {QStringLiteral("🧰"), N_(QStringLiteral("Men & material")), [] { return new ArrangeTab; }},
        {QStringLiteral("🤝"), N_(QStringLiteral("Team & duties")), [] { return new TeamTab; }},
        {QStringLiteral("🪔"), N_(QStringLiteral("Functions")), [] { return new FunctionsTab; }},
        {QStringLiteral("💰"), N_(QStringLiteral("Money")), [] { return new MoneyTab; }},
        {QStringLiteral("👥"), N_(QStringLiteral("Guests")), [] { return new GuestsTab; }},
        placeholder("🧑‍🍳", N_("Vendors")),
        {QStringLiteral("⚙️"), N_(QStringLiteral("Details")), [] { return new DetailsTab; }},
    };
    return tabs;
}

PlaceholderTab::PlaceholderTab(const QString &emoji, const QString &label, QWidget *parent)
    : OccasionTab(parent)
    , m_empty(new EmptyState(QStringLiteral("construction"), QString())) {
    setObjectName(QStringLiteral("placeholderTab"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_empty);
    column->addStretch(1);
    onLanguage(this, [this, emoji, label] { m_empty->setText(emoji + QStringLiteral(" ") + t(label)); });
}
