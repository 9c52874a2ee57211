/*
 * Adds a connection only to make the driver load, then drops it by name, so no connection outlives
 * the thread's work.
 */
#include "core/store/prefs_driver_loading.h"

#include "core/store/prefs.h"

#include <QSqlDatabase>

PrefsDriverLoading::PrefsDriverLoading()
    : m_thread([] {
        const QString connection = QStringLiteral("prefs-driver-loading");
        QSqlDatabase::addDatabase(Prefs::driver(), connection); // loads the driver's plugin
        QSqlDatabase::removeDatabase(connection);
    }) {}
