#include "core/ways/way_reader.h"

#include "core/ways/way_paths.h"

namespace {

// A way's text, when it is sent, is a text: the editor edits nothing else.
bool isWayDoc(const json::object &doc) {
    const json::value *text = doc.if_contains("text");
    return !text || text->is_null() || text->is_string();
}

} // namespace

WayReader::WayReader(EventsStore *store, QString key, QObject *parent)
    : DocReader(store, isWayDoc, parent)
    , m_key(std::move(key)) {}

QCoro::Task<ReadResult> WayReader::load() {
    return DocReader::load(wayDocPath(m_key));
}
