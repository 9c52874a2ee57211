/*
 * Signs a user in through the Session in one or two steps on a single page. The constructor builds
 * the widgets of both steps, and showState() derives everything visible from four members:
 * m_mfaToken, m_error, m_busy and m_hidePassword. Code that changes one of them must call
 * showState() afterwards. submit() sends the credentials, or the code once a token is held, and
 * turns the answer into the next state. On success it does not change pages itself.
 */
#include "ui/screens/login/login_screen.h"

#include "core/i18n/i18n.h"
#include "core/store/session.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/glow_text.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/field_icon.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kPanelWidth = 420;
constexpr int kIconSize = 56;
constexpr int kEyeSize = 20;

QLabel *centred(QLabel *label) {
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A field under its visible label (see fieldLabel), with an icon at its start.
QLineEdit *labelledField(QVBoxLayout *column, QLabel *&label, const char *name, const QString &english,
                         const QString &iconName) {
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    addFieldIcon(field, iconName);
    // The label goes back through the reference parameter, so the member passed in is set here;
    // showState() later reads its text to name the field's buttons.
    label = fieldLabel(english, field);
    column->addWidget(label);
    column->addWidget(field);
    return field;
}

// A widget can have one layout, so this is called once for each owner.
QVBoxLayout *column(QWidget *owner) {
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

} // namespace

LoginScreen::LoginScreen(Session *session, QWidget *parent)
    : Page(parent)
    , m_session(session) {
    setObjectName(QStringLiteral("loginScreen"));
    QVBoxLayout *body = buildPanel();
    // Replaces the spacing of 6 that column() sets: the panel's parts stand further apart than a
    // label and its field.
    body->setSpacing(12);
    m_icon = new GlowLabel;
    m_icon->setObjectName(QStringLiteral("signInIcon"));
    m_icon->setStyle(
        {iconFont(kIconSize), colors::accent, GlowShadow{colors::withOpacity(colors::accent, 0.6), 18, 0}});
    body->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_heading = centred(textLabel(QStringLiteral("signInHeading"), TextSize::Headline, 800));
    m_lead = centred(mutedLabel(QStringLiteral("signInLead"), TextSize::Small));
    body->addWidget(m_heading);
    body->addWidget(m_lead);
    buildCredentials(body);

    // The code field and its label share one widget, so that showState() can swap the whole step
    // with a single call.
    m_codeStep = new QWidget;
    m_code = labelledField(column(m_codeStep), m_codeLabel, "code", N_(QStringLiteral("Code")),
                           QStringLiteral("pin"));
    // The hint prefers digits without forbidding letters, because the field also takes a backup
    // code.
    m_code->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    body->addWidget(m_codeStep);

    m_errorLine = centred(textLabel(QStringLiteral("signInError"), TextSize::Body, 600));
    setHudRole(m_errorLine, QStringLiteral("danger"));
    body->addWidget(m_errorLine);
    buildSubmit(body);
    m_footer = centred(mutedLabel(QStringLiteral("signInFooter"), TextSize::Caption));
    body->addWidget(m_footer);

    // Enter in the first field moves on instead of sending. setFocus() is overloaded, and the
    // empty qOverload picks the form without arguments.
    connect(m_user, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    // Enter and the button share this one handler; submit() finds out by itself which step is
    // showing.
    const auto send = [this] { submit(); };
    connect(m_password, &QLineEdit::returnPressed, this, send);
    connect(m_code, &QLineEdit::returnPressed, this, send);
    connect(m_submit, &QPushButton::clicked, this, send);
    connect(m_eye, &QToolButton::clicked, this, [this] {
        m_hidePassword = !m_hidePassword;
        showState();
    });
    // Comes last because showState() writes to the widgets of every part built above.
    onLanguage(this, [this] { showState(); });
}

// The glowing panel in the middle of the scrolling background; answers the panel's column.
QVBoxLayout *LoginScreen::buildPanel() {
    QVBoxLayout *centre =
        ScrollColumn::fill(this, QStringLiteral("signInScroll"), ScrollColumn::Backdrop::Page)->column();
    centre->setContentsMargins(16, 24, 16, 24);
    auto *panel = new HudPanel(0.8);
    panel->setObjectName(QStringLiteral("signInPanel"));
    panel->setMaximumWidth(kPanelWidth);
    panel->setContentsMargins(22, 22, 22, 22);
    auto *row = new QHBoxLayout;
    // The panel's stretch of 100 against 1 on each side gives it nearly all the width of a narrow
    // window; once it reaches 420, the two equal stretches share the rest and keep it in the
    // middle.
    row->addStretch(1);
    row->addWidget(panel, 100); // as wide as it may be, up to its maximum
    row->addStretch(1);
    centre->addStretch();
    centre->addLayout(row);
    centre->addStretch();

    return column(panel);
}

// The username and password fields, the eye that shows the password inside its field.
void LoginScreen::buildCredentials(QVBoxLayout *body) {
    m_credentials = new QWidget;
    auto *credentials = column(m_credentials);
    m_user = labelledField(credentials, m_userLabel, "username", N_(QStringLiteral("Username")),
                           QStringLiteral("person"));
    m_user->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhPreferLatin);
    m_password = labelledField(credentials, m_passwordLabel, "password", N_(QStringLiteral("Password")),
                               QStringLiteral("lock"));
    // Tells the input method that this is sensitive, so that it does not keep the password in its
    // word store, and turns off suggestions and capitals that would alter it.
    m_password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // The eye sits inside the field, at its end.
    m_eye = new QToolButton(m_password);
    m_eye->setObjectName(QStringLiteral("showPassword"));
    m_eye->setIconSize(QSize(kEyeSize, kEyeSize));
    m_eye->setCursor(Qt::PointingHandCursor);
    auto *inField = new QHBoxLayout(m_password);
    inField->setContentsMargins(0, 0, 4, 0);
    // The stretch takes up the free width and so pushes the eye to the end.
    inField->addStretch();
    inField->addWidget(m_eye);
    // Keeps 20 + 8 = 28 pixels free at the end, so that a long password does not run under the
    // eye.
    m_password->setTextMargins(0, 0, kEyeSize + 8, 0);
    body->addWidget(m_credentials);
}

// The sign-in button with its spinner inside.
void LoginScreen::buildSubmit(QVBoxLayout *body) {
    m_submit = new QPushButton;
    m_submit->setObjectName(QStringLiteral("signInButton"));
    // The spinner is a child of the button and lies over its middle, where the text is;
    // showState() empties the text while it turns.
    m_spinner = new Spinner(m_submit, 20);
    m_spinner->setObjectName(QStringLiteral("signInSpinner"));
    auto *inButton = new QHBoxLayout(m_submit);
    inButton->setContentsMargins(0, 0, 0, 0);
    inButton->addWidget(m_spinner, 0, Qt::AlignCenter);
    body->addWidget(m_submit);
}

void LoginScreen::showState() {
    // Holding a token is the sole sign of the second step; there is no separate flag to keep in
    // line with it.
    const bool codeStep = m_mfaToken.has_value();
    setTitle(t(QStringLiteral("Sign in")));
    // These are names that the icon font draws as symbols. A screen reader would speak them as
    // words, hence the empty name below.
    m_icon->setText(codeStep ? QStringLiteral("verified_user") : QStringLiteral("celebration"));
    m_icon->setAccessibleName(QString()); // decoration only
    m_heading->setText(codeStep ? t(QStringLiteral("Two-step verification"))
                                : t(QStringLiteral("Sign in to KELDRA Events")));
    m_lead->setText(
        codeStep
            ? t(QStringLiteral("Enter the 6-digit code from your authenticator app, or a backup code."))
            : t(QStringLiteral("Use your KELDRA account — the same username and password as the website.")));
    m_credentials->setVisible(!codeStep);
    m_codeStep->setVisible(codeStep);
    for (const auto &[field, label] : {std::pair{m_user, m_userLabel}, std::pair{m_password, m_passwordLabel},
                                       std::pair{m_code, m_codeLabel}})
        nameFieldButtons(field, label->text(), QString());

    m_password->setEchoMode(m_hidePassword ? QLineEdit::Password : QLineEdit::Normal);
    // The name and the icon tell what a click will do, not how things stand: while the password is
    // hidden, the eye offers to show it.
    const QString eyeName =
        m_hidePassword ? t(QStringLiteral("Show password")) : t(QStringLiteral("Hide password"));
    m_eye->setIcon(icon(m_hidePassword ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                        colors::muted));
    m_eye->setToolTip(eyeName);
    m_eye->setAccessibleName(eyeName);

    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    const QString action = codeStep ? t(QStringLiteral("Verify")) : t(QStringLiteral("Sign in"));
    m_submit->setEnabled(!m_busy);
    m_submit->setText(m_busy ? QString() : action);
    // The visible text is empty while busy, so the action is also given as the accessible name to
    // keep the button announced.
    m_submit->setAccessibleName(action);
    m_spinner->setVisible(m_busy);
    m_footer->setText(t(QStringLiteral("Forgot your password? Reset it on the website.")));
}

QCoro::Task<void> LoginScreen::submit() {
    // The disabled button is not enough, since Enter in a field calls this directly.
    if (m_busy)
        co_return;
    m_busy = true;
    // The error of the last attempt goes away as soon as a new one starts.
    m_error.reset();
    showState();

    // The page may be destroyed during the wait. Until the guard has been checked, the code after
    // a suspension uses locals alone, not members.
    const QPointer<LoginScreen> self(this);
    Session *session = m_session;
    LoginResult result;
    bool failed = false;
    try {
        if (m_mfaToken) {
            // Copied, not moved out of the member: after a wrong code the token is still there,
            // and the user can try again in the same step.
            QString token = *m_mfaToken;
            QString code = m_code->text();
            result = co_await session->verifyMfa(std::move(token), std::move(code));
        } else {
            QString user = m_user->text();
            QString password = m_password->text();
            result = co_await session->login(std::move(user), std::move(password));
        }
    } catch (...) {
        // The exception's text goes to the log; the user gets the general message below.
        qCDebug(lcSession) << "the sign-in failed:" << caughtText();
        failed = true;
    }
    if (!self)
        co_return;
    m_busy = false;
    // An answer that is not ok but carries a token is a request for the code and not an error. An
    // exception leaves the result at its defaults, so failed is tested first.
    const bool askedForCode = !failed && !result.ok && result.mfaToken;
    if (askedForCode) {
        // A token that arrives during the code step replaces the old one, and the field is emptied
        // for the new code.
        m_mfaToken = result.mfaToken;
        m_code->clear();
    } else if (failed || !result.ok) {
        // The service's text is used if there is one. m_mfaToken is left as it is, so a failed
        // code keeps the code step and a failed password keeps the first.
        m_error = !failed && result.error ? t(*result.error) : t(QStringLiteral("Sign-in failed."));
    }
    showState();
    // Focus follows showState(), because the code field is hidden until then.
    if (askedForCode)
        m_code->setFocus();
}
