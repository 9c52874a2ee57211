#include "core/ways/ways_reader.h"

#include "core/ways/way_paths.h"

namespace {

// The list of sections, when there is one, is a list.
bool isWaysDoc(const json::object &doc) {
    const json::value *sections = doc.if_contains("sections");
    return !sections || sections->is_null() || sections->is_array();
}

} // namespace

WaysReader::WaysReader(EventsStore *store, QObject *parent)
    : DocReader(store, isWaysDoc, parent) {}

QCoro::Task<ReadResult> WaysReader::load() {
    return DocReader::load(waysDocPath());
}
