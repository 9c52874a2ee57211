#include "core/util/log.h"

Q_LOGGING_CATEGORY(lcApi, "events.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcQueue, "events.queue", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "events.store")
Q_LOGGING_CATEGORY(lcPrefs, "events.prefs")
Q_LOGGING_CATEGORY(lcKeychain, "events.keychain")
Q_LOGGING_CATEGORY(lcSession, "events.session")
Q_LOGGING_CATEGORY(lcI18n, "events.i18n")
// Off by default: QT_LOGGING_RULES="events.update=true" shows each update step.
Q_LOGGING_CATEGORY(lcUpdate, "events.update", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "events.app", QtWarningMsg)
// Off by default: QT_LOGGING_RULES="events.doc.debug=true" names each row left out of a screen.
Q_LOGGING_CATEGORY(lcDoc, "events.doc", QtInfoMsg)
