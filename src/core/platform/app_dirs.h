#pragma once

#include <QString>

// The per-user folder where the application keeps its own files (on Windows under APPDATA);
// empty when the platform names none.
QString appSupportDir();
