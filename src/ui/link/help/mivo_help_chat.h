#pragma once

#include "core/link/help/mivo_help_outcome.h"

#include <QString>
#include <QWidget>

class FlowLayout;
class QLabel;

// One question asked on the help page: the question, then its answer once it came (a failure
// in the danger colour) and a chip for each topic the answer drew on.
class MivoHelpChat : public QWidget {
    Q_OBJECT
public:
    explicit MivoHelpChat(const QString &question, QWidget *parent = nullptr);

    void setAnswer(const MivoHelpAnswer &answer);
    bool answered() const { return m_answered; }

Q_SIGNALS:
    // A source chip was tapped: the id of its topic, as text.
    void sourceChosen(const QString &id);

private:
    QLabel *m_question;
    QLabel *m_answer;
    QWidget *m_chips;
    FlowLayout *m_chipsLayout;
    bool m_answered = false;
};
