/*
 * Turns the end of a countdown, sent as text, into a moment and then into the words shown at a
 * given time. Nothing is kept between calls: the caller passes the current time and asks again to
 * make the countdown move.
 */
#include "core/link/placements/mivo_countdown_text.h"

#include <QRegularExpression>

QDateTime mivoCountdownTarget(const QString &until) {
    static const QRegularExpression dayAndTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}$"));
    if (dayAndTime.match(until).hasMatch()) {
        const QDateTime india = QDateTime::fromString(until + QStringLiteral(":00+05:30"), Qt::ISODate);
        if (india.isValid())
            return india;
    }
    const QDateTime own = QDateTime::fromString(until, Qt::ISODate);
    if (own.isValid())
        return own;
    const QDate day = QDate::fromString(until, Qt::ISODate);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

QString mivoCountdownText(const QString &until, const QString &after, const QDateTime &now) {
    const QDateTime target = mivoCountdownTarget(until);
    // A target equal to now still counts and gives "0h 0m".
    if (!target.isValid() || target < now)
        return after;
    // Whole minutes, rounded down: 97259 seconds give 1620 minutes, so 1 day, 27 % 24 = 3 hours
    // and 0 minutes.
    const qint64 minutes = now.secsTo(target) / 60;
    const qint64 days = minutes / (24 * 60);
    const qint64 hours = minutes / 60 % 24;
    QString text;
    if (days > 0)
        text = QString::number(days) + QStringLiteral("d ");
    return text + QString::number(hours) + QStringLiteral("h ") + QString::number(minutes % 60) +
           QStringLiteral("m");
}
