#pragma once

#include <QLoggingCategory>

// One logging category per module. A log line names paths, keys and statuses; never a token,
// a password or a text that a user wrote. The traces of requests and queue decisions are debug
// lines, off unless QT_LOGGING_RULES turns them on ("events.api.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcApi)      // events.api
Q_DECLARE_LOGGING_CATEGORY(lcQueue)    // events.queue
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // events.store
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)    // events.prefs
Q_DECLARE_LOGGING_CATEGORY(lcKeychain) // events.keychain
Q_DECLARE_LOGGING_CATEGORY(lcSession)  // events.session
Q_DECLARE_LOGGING_CATEGORY(lcI18n)     // events.i18n
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)   // events.update
Q_DECLARE_LOGGING_CATEGORY(lcApp)      // events.app
Q_DECLARE_LOGGING_CATEGORY(lcDoc)      // events.doc: rows of a document left out

// What the exception being handled says, for a trace: its what(), which names a failure, never a
// value the user typed. Call it only inside a catch block.
QByteArray caughtText();
