#pragma once

#include "core/util/json_text.h"

#include <QDate>
#include <QString>

// Whole rupees: "₹" and a comma every three digits, "-" first for a negative amount. The value
// is read with numOf and rounded half away from zero; an unreadable value gives ₹0.
QString inr(const json::value &v);
QString inr(double amount);

// A short day and month such as "05 Mar" from an ISO-8601 date or date-time (one with a zone is
// taken in UTC); the empty text stays empty and any other text comes back unchanged.
QString dmy(const QString &text);

// A date as the service writes it: "YYYY-MM-DD"; the empty text for an invalid date.
QString ymd(const QDate &date);

// The countdown label of a number of days: "Today", "{n} days to go" or "{n} days ago".
QString daysLabel(qint64 days);
