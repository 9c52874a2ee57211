/*
 * Sits on a window as its child and runs the exit hook on a close event, before the window handles
 * that event itself.
 */
#include "ui/link/update/mivo_close_watcher.h"

#include "core/link/update/mivo_exit_hook.h"

#include <QEvent>
#include <QWidget>

MivoCloseWatcher::MivoCloseWatcher(QWidget *window)
    : QObject(window) {
    window->installEventFilter(this);
}

bool MivoCloseWatcher::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Close)
        mivoExitHook().run();
    return QObject::eventFilter(watched, event);
}
