#pragma once

#include "ui/nav/overlay.h"

class QLineEdit;
class QPlainTextEdit;

// What a support request carries, as typed.
struct MivoContactForm {
    QString name;
    QString contact;
    QString message;
};
Q_DECLARE_METATYPE(MivoContactForm)

// The support request dialog: name, phone or email, and the message; "Send" answers the form,
// "Cancel" nothing.
class MivoHelpContact : public DialogPanel {
    Q_OBJECT
public:
    explicit MivoHelpContact(QWidget *parent = nullptr);

private:
    QLineEdit *m_name;
    QLineEdit *m_contact;
    QPlainTextEdit *m_message;
};
