#pragma once

#include "ui/theme/hud_theme.h"

#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/scroll_column.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <vector>

class QVBoxLayout;

// The fields that the occasion's forms share.
FieldSpec taskTextField(const OccasionRef &occasion); // "What needs doing", required
FieldSpec riteTextField(const OccasionRef &occasion); // "Add a rite / small event", required
FieldSpec whoField(const OccasionRef &occasion);
FieldSpec timeField();
FieldSpec dueField();

// Whether the place an action was started from is still shown: not gone, and not a retired row.
bool stillShown(const QPointer<QWidget> &from);

// Opens the form and, when it is saved while `from` is still shown, posts `head` followed by
// the form's answer on the occasion's path.
QCoro::Task<void> askThenPost(QPointer<QWidget> from, OccasionRef occasion, QString title,
                              std::vector<FieldSpec> fields, Fields initial, QString path, Fields head);
// Asks the yes/no question and, on yes while `from` is still shown, posts the form.
QCoro::Task<void> confirmThenPost(QPointer<QWidget> from, OccasionRef occasion, QString question,
                                  QString path, Fields form);

// The text colour of a done task or rite: white at 54%.
inline const QColor doneTextColor = QColor(255, 255, 255, 138);
