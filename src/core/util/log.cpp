#include "core/util/log.h"

#include <exception>

Q_LOGGING_CATEGORY(lcApi, "events.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcQueue, "events.queue", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "events.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPrefs, "events.prefs")
Q_LOGGING_CATEGORY(lcKeychain, "events.keychain")
Q_LOGGING_CATEGORY(lcSession, "events.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcI18n, "events.i18n")
// Off by default: QT_LOGGING_RULES="events.update=true" shows each update step.
Q_LOGGING_CATEGORY(lcUpdate, "events.update", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "events.app", QtWarningMsg)
// Off by default: QT_LOGGING_RULES="events.doc.debug=true" names each row left out of a screen.
Q_LOGGING_CATEGORY(lcDoc, "events.doc", QtInfoMsg)

QByteArray caughtText() {
    try {
        throw;
    } catch (const std::exception &e) {
        return QByteArray(e.what());
    } catch (...) {
        return QByteArrayLiteral("an unknown failure");
    }
}
