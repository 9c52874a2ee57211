#include "ui/theme/type_scale.h"

#include "ui/theme/hud_theme.h"

#include <array>

namespace {

// The sizes in logical pixels, in the order of TextSize.
constexpr std::array<qreal, 7> kPixels = {8.5, 12, 12.5, 14, 16, 22, 28};
static_assert(kPixels.size() == size_t(TextSize::Display) + 1);

} // namespace

qreal textPixels(TextSize size) {
    return kPixels[size_t(size)];
}

QFont textFont(TextSize size, int weight, qreal letterSpacing) {
    return hudFont(textPixels(size), weight, letterSpacing);
}
