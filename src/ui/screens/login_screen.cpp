#include "ui/screens/login_screen.h"

#include "core/i18n/i18n.h"
#include "core/store/session.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 420;

QLabel *textLabel(QWidget *parent, const char *name) {
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A visible label above its field, the label being the field's buddy.
QLineEdit *labelledField(QVBoxLayout *layout, QLabel *&label, const char *name) {
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    label = new QLabel;
    label->setBuddy(field);
    layout->addWidget(label);
    return field;
}

} // namespace

LoginScreen::LoginScreen(Session *session, QWidget *parent)
    : QWidget(parent)
    , m_session(session) {
    setObjectName(QStringLiteral("loginScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_title = textLabel(this, "appBarTitle");
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    outer->addWidget(m_title);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    auto *page = new QWidget;
    scroll->setWidget(page);
    auto *centre = new QHBoxLayout(page);
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("signInPanel"));
    panel->setMaximumWidth(kPanelWidth);
    centre->addWidget(panel, 0, Qt::AlignCenter);

    auto *column = new QVBoxLayout(panel);
    m_icon = textLabel(panel, "signInIcon");
    m_icon->setStyleSheet(QStringLiteral("color: %1;").arg(colors::accent.name()));
    m_heading = textLabel(panel, "signInHeading");
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);
    m_lead = textLabel(panel, "signInLead");
    for (QWidget *w :
         {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_heading), static_cast<QWidget *>(m_lead)})
        column->addWidget(w);

    m_credentials = new QWidget(panel);
    auto *credentials = new QVBoxLayout(m_credentials);
    credentials->setContentsMargins(0, 0, 0, 0);
    m_user = labelledField(credentials, m_userLabel, "username");
    m_user->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhPreferLatin);
    credentials->addWidget(m_user);
    m_password = labelledField(credentials, m_passwordLabel, "password");
    m_password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_eye = new QToolButton(m_credentials);
    m_eye->setObjectName(QStringLiteral("showPassword"));
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(m_eye);
    credentials->addLayout(passwordRow);
    column->addWidget(m_credentials);

    m_codeRow = new QWidget(panel);
    auto *codeColumn = new QVBoxLayout(m_codeRow);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    m_code = labelledField(codeColumn, m_codeLabel, "code");
    m_code->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    codeColumn->addWidget(m_code);
    column->addWidget(m_codeRow);

    m_errorLine = textLabel(panel, "signInError");
    QFont errorFont = m_errorLine->font();
    errorFont.setWeight(QFont::DemiBold);
    m_errorLine->setFont(errorFont);
    m_errorLine->setStyleSheet(QStringLiteral("color: %1;").arg(colors::danger.name()));
    column->addWidget(m_errorLine);

    m_submit = new QPushButton(panel);
    m_submit->setObjectName(QStringLiteral("signInButton"));
    m_spinner = new QProgressBar(m_submit);
    m_spinner->setObjectName(QStringLiteral("signInSpinner"));
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setMaximumSize(48, 6);
    auto *inButton = new QHBoxLayout(m_submit);
    inButton->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addWidget(m_submit);

    m_footer = textLabel(panel, "signInFooter");
    column->addWidget(m_footer);

    connect(m_user, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    const auto send = [this] { submit(); };
    connect(m_password, &QLineEdit::returnPressed, this, send);
    connect(m_code, &QLineEdit::returnPressed, this, send);
    connect(m_submit, &QPushButton::clicked, this, send);
    connect(m_eye, &QToolButton::clicked, this, [this] {
        m_hidePassword = !m_hidePassword;
        showState();
    });
    onLanguage(this, [this] { showState(); });
}

void LoginScreen::showState() {
    const bool codeStep = m_mfaToken.has_value();
    m_title->setText(t(QStringLiteral("Sign in")));
    m_icon->setText(codeStep ? QStringLiteral("verified_user") : QStringLiteral("celebration"));
    m_heading->setText(codeStep ? t(QStringLiteral("Two-step verification"))
                                : t(QStringLiteral("Sign in to KELDRA Events")));
    m_lead->setText(
        codeStep
            ? t(QStringLiteral("Enter the 6-digit code from your authenticator app, or a backup code."))
            : t(QStringLiteral("Use your KELDRA account — the same username and password as the website.")));
    m_credentials->setVisible(!codeStep);
    m_codeRow->setVisible(codeStep);
    m_userLabel->setText(t(QStringLiteral("Username")));
    m_passwordLabel->setText(t(QStringLiteral("Password")));
    m_codeLabel->setText(t(QStringLiteral("Code")));
    m_password->setEchoMode(m_hidePassword ? QLineEdit::Password : QLineEdit::Normal);
    const QString eyeName =
        m_hidePassword ? t(QStringLiteral("Show password")) : t(QStringLiteral("Hide password"));
    m_eye->setText(m_hidePassword ? QStringLiteral("visibility") : QStringLiteral("visibility_off"));
    m_eye->setToolTip(eyeName);
    m_eye->setAccessibleName(eyeName);
    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    m_submit->setEnabled(!m_busy);
    m_submit->setText(m_busy     ? QString()
                      : codeStep ? t(QStringLiteral("Verify"))
                                 : t(QStringLiteral("Sign in")));
    m_submit->setAccessibleName(codeStep ? t(QStringLiteral("Verify")) : t(QStringLiteral("Sign in")));
    m_spinner->setVisible(m_busy);
    m_footer->setText(t(QStringLiteral("Forgot your password? Reset it on the website.")));
}

QCoro::Task<void> LoginScreen::submit() {
    if (m_busy)
        co_return;
    m_busy = true;
    m_error.reset();
    showState();

    const QPointer<LoginScreen> self(this);
    Session *session = m_session;
    LoginResult result;
    bool failed = false;
    try {
        if (m_mfaToken) {
            QString token = *m_mfaToken;
            QString code = m_code->text();
            result = co_await session->verifyMfa(std::move(token), std::move(code));
        } else {
            QString user = m_user->text();
            QString password = m_password->text();
            result = co_await session->login(std::move(user), std::move(password));
        }
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    m_busy = false;
    const bool askedForCode = !failed && !result.ok && result.mfaToken;
    if (askedForCode) {
        m_mfaToken = result.mfaToken;
        m_code->clear();
    } else if (failed || !result.ok) {
        m_error = !failed && result.error ? t(*result.error) : t(QStringLiteral("Sign-in failed."));
    }
    showState();
    if (askedForCode)
        m_code->setFocus();
}
