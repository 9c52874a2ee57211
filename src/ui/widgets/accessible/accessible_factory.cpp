#include "ui/widgets/accessible/accessible_factory.h"

#include "ui/theme/glow_text.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/accessible/accessible_clickable.h"
#include "ui/widgets/accessible/accessible_expander.h"
#include "ui/widgets/accessible/accessible_progress.h"
#include "ui/widgets/accessible/accessible_tick.h"
#include "ui/widgets/expand_head.h"
#include "ui/widgets/line_list.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/progress_row.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/tick_box.h"

#include <QAccessibleWidget>
#include <QPushButton>

#include <set>

QAccessibleInterface *widgetAccessible(const QString &, QObject *object) {
    if (auto *box = qobject_cast<TickBox *>(object))
        return new AccessibleTick(box);
    if (auto *head = qobject_cast<ExpandHead *>(object))
        return new AccessibleExpander(head);
    if (auto *bar = qobject_cast<ProgressRow *>(object))
        return new AccessibleProgress(bar);
    auto *button = qobject_cast<QPushButton *>(object);
    if (button && hudRole(button) == QLatin1String("link"))
        return new AccessibleClickable(button, QAccessible::Link);
    if (qobject_cast<Pill *>(object) || qobject_cast<GlowLabel *>(object) || qobject_cast<LineList *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    if (auto *panel = qobject_cast<HudPanel *>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    if (auto *spinner = qobject_cast<Spinner *>(object))
        return new QAccessibleWidget(spinner, QAccessible::Animation);
    return nullptr;
}

void installAccessibleFactory(QAccessible::InterfaceFactory factory) {
    static std::set<QAccessible::InterfaceFactory> installed;
    if (installed.insert(factory).second)
        QAccessible::installFactory(factory);
}
