#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <functional>
#include <optional>

// Why a read of the service gave no document.
struct ReadFailure {
    enum class Kind {
        Refused,    // the service answered with a status of 400 or more
        Offline,    // the service could not be reached
        Unreadable, // an answer came, but not the document expected
    };
    Kind kind = Kind::Offline;
    int status = 0;  // the HTTP status of a refusal, 0 otherwise
    QString message; // the service's message of a refusal
};

// A document read from the service, or why none came.
struct ReadResult {
    std::optional<json::object> doc;
    std::optional<ReadFailure> failure;

    bool ok() const { return doc.has_value(); }
    bool notFound() const {
        return failure && failure->kind == ReadFailure::Kind::Refused && failure->status == 404;
    }
};

// Whether a reply is the document the reader expects; a reply it rejects is a failure.
using DocCheck = std::function<bool(const json::object &)>;
