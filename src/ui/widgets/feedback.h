#pragma once

#include "core/store/act_result.h"

#include <QCoroTask>
#include <QString>

#include <chrono>

class QWidget;

inline constexpr std::chrono::milliseconds snackTime{3000};

// Shows a text in the snack bar of the context's window for a while, replacing the one showing;
// a bad one has the danger colour. The text is shown as given (callers translate it).
void snack(const QWidget *context, const QString &text, bool bad = false,
           std::chrono::milliseconds time = snackTime);

// Asks a yes/no question in a modal dialog: true for "Yes"; false for "Cancel" and when the
// dialog is dismissed.
QCoro::Task<bool> confirmBox(QWidget *context, QString question);

// Reports an action's outcome in a snack bar: queued, refused (in red), or done with the given
// text (nothing when it is empty). Nothing when the context is gone.
void showResult(const QWidget *context, const ActResult &result, const QString &done = {});

// Waits for an action, then reports it with showResult while the context is still there.
QCoro::Task<void> showAfter(QWidget *context, QCoro::Task<ActResult> pending, QString done = {});

// Hands a link to the system (http, https, tel and mailto only); whether it was handed over.
bool openUrl(const QString &text);
