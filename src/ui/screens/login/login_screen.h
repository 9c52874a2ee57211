#pragma once

#include "ui/nav/page.h"

#include <QCoroTask>

#include <optional>

class GlowLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class Session;
class Spinner;

// What the gate shows while nobody is signed in: user name and password, then a two-step code
// when the service asks for one. On success the session takes the user and the gate moves on.
class LoginScreen : public Page {
    Q_OBJECT
public:
    explicit LoginScreen(Session *session, QWidget *parent = nullptr);

private:
    // Sends the current step; does nothing while one is being sent.
    QCoro::Task<void> submit();
    QVBoxLayout *buildPanel();
    void buildCredentials(QVBoxLayout *body);
    void buildSubmit(QVBoxLayout *body);
    void showState();

    Session *m_session;
    std::optional<QString> m_mfaToken;
    std::optional<QString> m_error;
    bool m_busy = false;
    bool m_hidePassword = true;

    GlowLabel *m_icon;
    QLabel *m_heading;
    QLabel *m_lead;
    QWidget *m_credentials;
    QLabel *m_userLabel;
    QLineEdit *m_user;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QToolButton *m_eye;
    QWidget *m_codeStep;
    QLabel *m_codeLabel;
    QLineEdit *m_code;
    QLabel *m_errorLine;
    QPushButton *m_submit;
    Spinner *m_spinner;
    QLabel *m_footer;
};
