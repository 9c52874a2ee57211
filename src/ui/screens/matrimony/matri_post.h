#pragma once

#include "core/api/api.h"
#include "core/store/act_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class EventsStore;
class QAbstractButton;
class QWidget;

// One action of a matrimony page.
struct MatriPost {
    QString path;
    Fields form;
    QString question; // asked first when not empty
    QString done;     // the text reported when the service took it
    // The profile the action is sent as ("as"), asked for once the question is answered; none
    // sends no "as".
    std::function<std::optional<QString>()> actingAs;
};

// Posts the action from the page: asks its question, then posts it with the acting profile
// while the button is disabled, and reports the outcome on the page. Nothing when the question
// is declined or the page or the store went; else the outcome.
QCoro::Task<std::optional<ActResult>> postFromPage(QPointer<QWidget> page, QPointer<EventsStore> store,
                                                   MatriPost post, QPointer<QAbstractButton> button);
