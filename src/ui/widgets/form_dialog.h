#pragma once

#include "core/api/api.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

class QWidget;

// One field of the form dialog. Its input, in this order: options → a drop-down; suggest (not
// empty) → a text field with suggestions; date or time → a picker field (date wins); else a text
// field, one line or multi-line.
struct FieldSpec {
    QString key;   // the answer's name, and where the initial value is found
    QString label; // already translated
    bool number = false;
    bool required = false;
    bool multiline = false;
    bool date = false;
    bool time = false;
    std::optional<Fields> options; // value → label, in order
    std::optional<QStringList> suggest;
};

// Opens the modal form over the context's page and answers, once "Save" passes validation,
// every key: the text fields' texts cut of white space at both ends (in field order), then the
// drop-downs' option values. Nothing when cancelled or dismissed.
// Build the arguments as named locals before awaiting it.
QCoro::Task<std::optional<Fields>> formDialog(QWidget *context, QString title, std::vector<FieldSpec> fields,
                                              Fields initial = {});

// Opens the date picker over the context's page, offering the days from first to last and
// starting at `at` (held within them); the chosen day, or nothing when cancelled.
QCoro::Task<std::optional<QDate>> chooseDate(QWidget *context, QString title, QDate first, QDate last,
                                             QDate at);
// Opens the time picker over the context's page, starting at `at`; the chosen time, or nothing
// when cancelled.
QCoro::Task<std::optional<QTime>> chooseTime(QWidget *context, QString title, QTime at);
