#pragma once

#include <QDateTime>
#include <QString>

// The moment a countdown counts to: "YYYY-MM-DDTHH:MM" read in UTC+5:30, else the text as a
// full date-time with its own zone, or a date alone at local midnight. Invalid when unreadable.
QDateTime mivoCountdownTarget(const QString &until);
// What a countdown shows at a moment: "1d 3h 0m", "0h 45m", or after once the target passed
// (also when until cannot be read).
QString mivoCountdownText(const QString &until, const QString &after, const QDateTime &now);
