#pragma once

#include "core/store/read_result.h"

#include <QString>

// What a page shows when its document did not come: the offline text when the service could not
// be reached, the service's own message when it refused, else that something went wrong.
QString readFailureText(const ReadFailure &failure);
