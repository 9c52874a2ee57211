#pragma once

#include "core/util/data.h"
#include "core/util/log.h"

// One part of a section (a list, a sub-object, a single value) read by read; an empty value when
// the part does not read, with a debug line naming it, so that the rest of the section still shows.
template <class Read>
auto readPart(Read read, const char *what) -> decltype(read()) {
    try {
        return read();
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out" << what << "that does not read:" << e.what();
        return {};
    }
}
