#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// Shows a text with one action button in the snack bar of the context's window for a while;
// pressing the action closes the bar and runs it. Texts are shown as given (callers translate).
void mivoActionSnack(const QWidget *context, const QString &text, const QString &action,
                     std::function<void()> onAction, std::chrono::milliseconds time);
