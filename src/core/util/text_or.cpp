#include "core/util/text_or.h"

#include "core/util/data.h"
#include "core/util/log.h"

namespace {

template <typename Read>
auto orEmpty(const json::object &o, std::string_view key, Read read) -> decltype(read(o, key)) {
    try {
        return read(o, key);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "read" << QByteArrayView(key) << "as empty:" << e.what();
        return {};
    }
}

} // namespace

QString textOr(const json::object &o, std::string_view key) {
    return orEmpty(o, key, [](const json::object &in, std::string_view k) { return str(in, k); });
}

QStringList textsOr(const json::object &o, std::string_view key) {
    return orEmpty(o, key, [](const json::object &in, std::string_view k) { return textsOf(in, k); });
}
