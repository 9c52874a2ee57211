#pragma once

#include <functional>
#include <utility>

// What runs when the window is asked to close: at most one action, held for the whole run; a
// new one replaces the previous one.
class MivoExitHook {
public:
    void arm(std::function<void()> action) { m_action = std::move(action); }
    bool armed() const { return bool(m_action); }
    // Runs the action once (it is released first); nothing when none is armed.
    void run();

private:
    std::function<void()> m_action;
};

// The exit hook of this process.
MivoExitHook &mivoExitHook();
