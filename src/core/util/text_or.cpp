#include "core/util/text_or.h"

#include "core/util/read_part.h"

#include <string>

QString textOr(const json::object &o, std::string_view key) {
    return readPart([&] { return str(o, key); }, std::string(key).c_str());
}

QStringList textsOr(const json::object &o, std::string_view key) {
    return readPart([&] { return textsOf(o, key); }, std::string(key).c_str());
}
