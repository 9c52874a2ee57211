/*
 * Supplies the form fields that the occasion's forms share and two coroutines that ask the user
 * first and post afterwards. Both open a dialog for the starting widget, wait for the answer,
 * check that the widget is still shown and then hand the path and fields to OccasionRef::post().
 */
#include "ui/screens/occasion/occasion_ui.h"

#include "core/i18n/i18n.h"
#include "core/util/log.h"
#include "ui/widgets/feedback.h"

// The label is translated when the field is made, so make a new one for each dialog.
FieldSpec taskTextField(const OccasionRef &occasion) {
    return {.key = QStringLiteral("text"),
            .label = t(QStringLiteral("What needs doing")),
            .required = true,
            .suggest = occasion.sug("tasks")};
}

FieldSpec riteTextField(const OccasionRef &occasion) {
    return {.key = QStringLiteral("text"),
            .label = t(QStringLiteral("Add a rite / small event")),
            .required = true,
            .suggest = occasion.sug("rites")};
}

FieldSpec whoField(const OccasionRef &occasion) {
    return {.key = QStringLiteral("who"), .label = t(QStringLiteral("Who")), .suggest = occasion.sug("who")};
}

FieldSpec timeField() {
    return {.key = QStringLiteral("at_time"), .label = t(QStringLiteral("Time")), .time = true};
}

FieldSpec dueField() {
    return {.key = QStringLiteral("due"), .label = t(QStringLiteral("Due")), .date = true};
}

// A destroyed widget has cleared its QPointer and gives false. A widget that is not an OccasionRow
// passes as long as it exists.
bool stillShown(const QPointer<QWidget> &from) {
    if (!from)
        return false;
    const auto *row = qobject_cast<const OccasionRow *>(from.data());
    return !row || !row->isRetired();
}

// The arguments are taken by value because the coroutine outlives the call: PaymentRow, for one,
// drops the task while the dialog is still open.
QCoro::Task<void> askThenPost(QPointer<QWidget> from, OccasionRef occasion, QString title,
                              std::vector<FieldSpec> fields, Fields initial, QString path, Fields head) {
    try {
        QWidget *context = from.data();
        const std::optional<Fields> answer =
            co_await formDialog(context, std::move(title), std::move(fields), std::move(initial));
        if (!answer || !stillShown(from))
            co_return;
        // The fixed fields stay in front: for "Mark paid", act and eid come before what the user
        // filled in.
        head.insert(head.end(), answer->begin(), answer->end());
        occasion.post(from, path, std::move(head));
    } catch (...) {
        qCDebug(lcApp) << "the form before a post failed:" << caughtText();
        // The dialog failed to open: nothing is posted.
    }
}

QCoro::Task<void> confirmThenPost(QPointer<QWidget> from, OccasionRef occasion, QString question,
                                  QString path, Fields form) {
    try {
        QWidget *context = from.data();
        const bool yes = co_await confirmBox(context, std::move(question));
        if (!yes || !stillShown(from))
            co_return;
        occasion.post(from, path, std::move(form));
    } catch (...) {
        // Callers such as PaymentRow::remove() do not await the task, so a failure is logged here
        // and not passed on.
        qCDebug(lcApp) << "the question before a post failed:" << caughtText();
    }
}
