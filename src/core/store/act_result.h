#pragma once

#include <QString>

#include <optional>

// The outcome of one action posted to the service.
struct ActResult {
    bool ok = false;
    bool queued = false; // kept on this device, to be sent when online
    std::optional<QString> error;
    std::optional<QString> location;
};
