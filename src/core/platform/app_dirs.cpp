#include "core/platform/app_dirs.h"

#include <QStandardPaths>

QString appSupportDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
