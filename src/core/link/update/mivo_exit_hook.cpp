/*
 * Empties the hook before running its action, so the action can arm another.
 */
#include "core/link/update/mivo_exit_hook.h"

void MivoExitHook::run() {
    const std::function<void()> action = std::exchange(m_action, nullptr);
    if (action)
        action();
}

MivoExitHook &mivoExitHook() {
    static MivoExitHook hook;
    return hook;
}
