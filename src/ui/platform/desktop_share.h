#pragma once

#include "core/platform/share.h"

// The share facility that the screens use: the system's unless another was installed. A desktop
// without a share facility of its own (Linux) records the share in memory.
Share &shareFacility();
// Installs a share facility (not owned; null brings back the system's).
void setShareFacility(Share *share);
