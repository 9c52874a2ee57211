#pragma once

#include <QString>

// Whether an update archive may be unpacked into the work folder: a zip archive that reads to
// its end, with at least one entry, whose names agree everywhere the archive gives them (see
// mivoZipCentralNames), every central name relative (no leading "/" or "\", no drive letter),
// without a ".." segment and resolving inside the work folder, and all of them inside one
// top-level folder.
bool mivoArchiveIsSafe(const QString &archive, const QString &workFolder);
