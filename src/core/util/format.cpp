/*
 * Turns amounts, dates and day counts into display text. Input that cannot be read does not throw:
 * a non-finite amount shows as zero, an unreadable date text comes back unchanged, and an invalid
 * QDate gives an empty text.
 */
#include "core/util/format.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"

#include <QDateTime>

#include <array>
#include <cmath>

QString inr(const json::value &v) {
    return inr(numOf(v));
}

QString inr(double amount) {
    const double n = std::isfinite(amount) ? std::round(amount) : 0;
    const QString digits = QString::number(std::fabs(n), 'f', 0);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one at i = 1
    // and i = 4, giving 1,234,567.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return (n < 0 ? QStringLiteral("-₹") : QStringLiteral("₹")) + grouped;
}

QString dmy(const QString &text) {
    if (text.isEmpty())
        return text;
    // QDate alone would also take the date part of a date-time, ignoring its zone.
    QDate date = text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (!date.isValid()) {
        const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
        if (!at.isValid())
            return text;
        // A time without a zone keeps its written date; others take the UTC date, so
        // 2024-03-01T01:00:00+05:30 gives "29 Feb".
        date = at.timeSpec() == Qt::LocalTime ? at.date() : at.toUTC().date();
    }
    static constexpr std::array<const char *, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[size_t(date.month() - 1)]));
}

QString ymd(const QDate &date) {
    if (!date.isValid())
        return {};
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString daysLabel(qint64 days) {
    if (days == 0)
        return t(QStringLiteral("Today"));
    const QString text = t(days > 0 ? QStringLiteral("{n} days to go") : QStringLiteral("{n} days ago"));
    // Negating as unsigned turns -3 into 3 and also holds for the lowest qint64, whose signed
    // negation would overflow.
    return QString(text).replace(QStringLiteral("{n}"),
                                 QString::number(days > 0 ? quint64(days) : 0 - quint64(days)));
}
