#pragma once

#include <QAccessible>

// The accessible interfaces of the shared widgets that paint themselves: the tick box, the
// expanding head, the progress bar, the link button, pills, glowing figures, line lists, panels
// and the spinner. Nothing for any other object.
QAccessibleInterface *widgetAccessible(const QString &className, QObject *object);

// Installs a factory of accessible interfaces, once per program. Widgets call it when they are
// made, so assistive technology finds their interfaces in every program that shows them.
void installAccessibleFactory(QAccessible::InterfaceFactory factory = &widgetAccessible);
