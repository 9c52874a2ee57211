#include "ui/screens/occasion/occasion_tabs.h"

#include "ui/i18n/live_text.h"
#include "ui/widgets/ev.h"

#include <QVBoxLayout>

namespace {

OccasionTabSpec placeholder(const char *emoji, const char *label, bool countsLate = false) {
    const QString e = QString::fromUtf8(emoji);
    const QString l = QString::fromUtf8(label);
    return {e, l, [e, l] { return new PlaceholderTab(e, l); }, countsLate};
}

} // namespace

// A tab joins the screen by replacing its placeholder with its own maker, e.g.
//   {QStringLiteral("🏁"), QStringLiteral("Today"), [] { return new TodayTab; }},
const std::vector<OccasionTabSpec> &occasionTabs() {
    static const std::vector<OccasionTabSpec> tabs = {
        placeholder("🏁", "Today"),
        placeholder("🗓️", "Day by day"),
        placeholder("🗂️", "Plan", true),
        placeholder("🧰", "Men & material"),
        placeholder("🤝", "Team & duties"),
        placeholder("🪔", "Functions"),
        placeholder("💰", "Money"),
        placeholder("👥", "Guests"),
        placeholder("🧑🍳", "Vendors"),
        placeholder("⚙️", "Details"),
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
