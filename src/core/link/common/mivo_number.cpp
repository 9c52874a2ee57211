#include "core/link/common/mivo_number.h"

#include "core/util/data.h"

#include <cmath>
#include <limits>
#include <string>

std::optional<qint64> mivoWhole(const json::value &v) {
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return v.get_uint64() > quint64(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : qint64(v.get_uint64());
    if (v.is_double() && std::isfinite(v.get_double()) && std::abs(v.get_double()) < 9.2e18)
        return qint64(v.get_double());
    return std::nullopt;
}

qint64 mivoWholeOf(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    if (!v)
        return 0;
    const auto n = mivoWhole(*v);
    if (!n)
        throw DocError(std::string(key) + " is not a number");
    return *n;
}
