#pragma once

#include "core/api/api.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// The dialogs of the profile view, over the context's page.

// "Send interest": a short optional note; the note as typed, or nothing when cancelled.
QCoro::Task<std::optional<QString>> askInterestNote(QWidget *context);

// A report of a profile: the reason chosen and the note as typed.
struct ReportAnswer {
    QString reason;
    QString note;
};
// "What is wrong with it?": one reason of reasons (key and shown label) and a note; the first
// reason is chosen to start with, "other" when there is none. Nothing when cancelled.
QCoro::Task<std::optional<ReportAnswer>> askReport(QWidget *context, Fields reasons);
