#include "core/library/programme.h"

#include "core/util/data.h"
#include "core/util/log.h"

namespace {

// The editor's text: one of the wrong type reads as none, and the programme still shows.
std::optional<QString> textOf(const json::object &row) {
    try {
        return optStr(row, "text");
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "a programme's text does not read:" << e.what();
        return std::nullopt;
    }
}

} // namespace

Programme readProgramme(const json::object &row) {
    Programme programme{.name = str(row, "name"), .own = isTrue(row, "own")};
    if (!programme.own)
        programme.source = str(row, "source");
    programme.text = textOf(row);
    return programme;
}
