#pragma once

#include "core/util/json_text.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// How a post of a form page went: nothing when the service took it, else the text to show.
struct PostOutcome {
    std::optional<QString> error;
};

// Awaits a post straight to the service. A refusal gives the service's message unchanged; a
// reply whose "ok" is false gives its "error" unchanged, or "Something went wrong." without one;
// a reply that does not read gives "Something went wrong."; anything else that fails (no
// connection, a file that cannot be read) gives the offline text.
QCoro::Task<PostOutcome> postOutcome(QCoro::Task<json::object> post);
