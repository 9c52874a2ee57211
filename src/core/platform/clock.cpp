#include "core/platform/clock.h"

namespace {

const Clock *g_clock = nullptr;

} // namespace

const Clock &appClock() {
    static const SystemClock system;
    return g_clock ? *g_clock : system;
}

void setAppClock(const Clock *clock) {
    g_clock = clock;
}
