#include "core/ways/way_document.h"

#include "core/util/data.h"
#include "core/util/text_or.h"

WayDocument readWayDocument(const json::object &way) {
    return {.name = textOr(way, "name"),
            .text = textOr(way, "text"),
            .own = isTrue(way, "own"),
            .builtin = isTrue(way, "builtin")};
}
