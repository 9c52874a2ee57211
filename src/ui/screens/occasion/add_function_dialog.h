#pragma once

#include "core/api/api.h"
#include "core/library/programme.h"
#include "ui/nav/overlay.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog that adds a function: a programme picked from the library, or a new one by name,
// with an optional day, time, who takes part and rites. It only gathers the answer.
class AddFunctionDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit AddFunctionDialog(std::vector<Programme> library, QWidget *parent = nullptr);

    // The answer: prog, name, on_date, at_time, participants, steps.
    Fields answer() const;
    // The preview of the picked programme, one line each; empty without one.
    QStringList previewLines() const;

private:
    void fillChoice();
    void redraw();
    void refit();
    QCoro::Task<void> pickDay();
    QCoro::Task<void> pickTime();
    const Programme *picked() const;

    std::vector<Programme> m_library;
    QString m_prog;
    QString m_onDate;
    QString m_atTime;
    QComboBox *m_choice;
    QFrame *m_previewBox;
    QLabel *m_preview;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QPushButton *m_day;
    QPushButton *m_time;
    QLineEdit *m_who;
    QPlainTextEdit *m_rites;
    QPushButton *m_add;
};

// Opens the dialog over the context's page: the answer, or nothing when cancelled or dismissed.
QCoro::Task<std::optional<Fields>> addFunctionDialog(QWidget *context, std::vector<Programme> library);
