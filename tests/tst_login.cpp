#include "core/i18n/i18n.h"
#include "standin/accounts.h"
#include "support/loopback.h"
#include "ui/screens/login/login_screen.h"

#include "ui/widgets/spinner.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using standin::Failure;

namespace {

const QString kLogin = QStringLiteral("/api/v1/auth/login");
const QString kMfa = QStringLiteral("/api/v1/auth/mfa");

// The sign-in screen shown over a fresh session of the stand-in.
struct Screen {
    Loopback lb;
    std::unique_ptr<LoginScreen> screen = std::make_unique<LoginScreen>(lb.session.get());

    Screen() {
        screen->show();
        QApplication::setActiveWindow(screen.get());
    }
    template <typename W = QWidget>
    W *find(const char *name) const {
        return screen->findChild<W *>(QLatin1String(name));
    }
    QLineEdit *field(const char *name) const { return find<QLineEdit>(name); }
    QString text(const char *name) const { return find<QLabel>(name)->text(); }
    QPushButton *button() const { return find<QPushButton>("signInButton"); }
    void type(const char *name, const char *text) const {
        QTest::keyClicks(field(name), QLatin1String(text));
    }
    void enter(const char *name) const { QTest::keyClick(field(name), Qt::Key_Return); }
    // Fills in the demo account while the service leaves sign-ins unanswered until a short time-out.
    void fillStalled() {
        lb.api->setTimeouts(300ms, 300ms, 300ms);
        lb.service.fail(kLogin, Failure{Failure::Stall});
        type("username", standin::kDemoUser);
        type("password", standin::kDemoPassword);
    }
};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { initI18n(QString(), nullptr); }

    void demoAccountSignsIn() {
        Screen s;
        QCOMPARE(s.screen->title(), QStringLiteral("Sign in"));
        QCOMPARE(s.text("signInHeading"), QStringLiteral("Sign in to KELDRA Events"));
        QCOMPARE(s.field("password")->echoMode(), QLineEdit::Password);
        s.type("username", " demo ");
        s.type("password", standin::kDemoPassword);
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QTRY_VERIFY(s.lb.session->signedIn());
        QCOMPARE(*s.lb.session->user(), QStringLiteral("demo"));
        const auto sent = s.lb.service.requestsTo(kLogin);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field(QStringLiteral("username")), QStringLiteral("demo"));
        QCOMPARE(sent.first().field(QStringLiteral("password")), QLatin1String(standin::kDemoPassword));
    }

    void twoStepAccountAsksForACode() {
        Screen s;
        s.type("username", standin::kTwoStepUser);
        s.type("password", standin::kTwoStepPassword);
        s.enter("password");
        QTRY_COMPARE(s.text("signInHeading"), QStringLiteral("Two-step verification"));
        QCOMPARE(s.button()->text(), QStringLiteral("Verify"));
        QVERIFY(s.field("code")->isVisible());
        QVERIFY(!s.field("password")->isVisible());
        QVERIFY(!s.find("signInError")->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), s.field("code"));

        s.type("code", "000000");
        s.enter("code");
        QTRY_COMPARE(s.text("signInError"), QStringLiteral("Wrong code."));
        QCOMPARE(s.text("signInHeading"), QStringLiteral("Two-step verification"));
        QCOMPARE(s.field("code")->text(), QStringLiteral("000000"));

        s.field("code")->clear();
        s.type("code", standin::kTwoStepCode);
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QTRY_VERIFY(s.lb.session->signedIn());
        QCOMPARE(s.lb.service.requestsTo(kLogin).size(), 1);
        QCOMPARE(s.lb.service.requestsTo(kMfa).size(), 2);
        QCOMPARE(s.lb.service.requestsTo(kMfa).last().field(QStringLiteral("code")),
                 QLatin1String(standin::kTwoStepCode));
    }

    void failuresAreShownInRed_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("failure"); // -1: none, else a Failure::Kind
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << "en" << -1 << "Wrong username or password.";
        QTest::newRow("refused, translated") << "hi" << -1 << "गलत नाम";
        QTest::newRow("unreachable") << "en" << int(Failure::Drop) << kUnreachable;
        QTest::newRow("unreachable, translated") << "hi" << int(Failure::Drop) << "सर्वर";
        QTest::newRow("reply without a user") << "en" << int(Failure::Answer) << kUnreachable;
    }

    void failuresAreShownInRed() {
        QFETCH(QString, lang);
        QFETCH(int, failure);
        QFETCH(QString, shown);
        initI18n(QStringLiteral(R"({"hi": {"Wrong username or password.": "गलत नाम", )"
                                R"("Could not reach the server. Check your internet connection.": "सर्वर"}})"),
                 nullptr);
        setLang(lang);
        Screen s;
        if (failure >= 0)
            s.lb.service.fail(kLogin, Failure{Failure::Kind(failure), 200, R"({"ok": true})"});
        s.type("username", standin::kDemoUser);
        s.type("password", failure >= 0 ? standin::kDemoPassword : "wrong");
        s.enter("password");
        QTRY_VERIFY(s.find("signInError")->isVisible());
        QCOMPARE(s.text("signInError"), shown);
        QVERIFY(s.button()->isEnabled());
        QCOMPARE(s.field("password")->text().isEmpty(), false);
        QVERIFY(!s.lb.session->signedIn());
    }

    void oneRequestWhileBusy() {
        Screen s;
        s.fillStalled();
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QVERIFY(!s.button()->isEnabled());
        QVERIFY(s.find<Spinner>("signInSpinner")->isVisible());
        QVERIFY(s.button()->text().isEmpty());
        QTest::mouseClick(s.button(), Qt::LeftButton);
        s.enter("password");
        QTRY_VERIFY(s.find("signInError")->isVisible());
        QCOMPARE(s.lb.service.requestsTo(kLogin).size(), 1);
        QCOMPARE(s.button()->text(), QStringLiteral("Sign in"));
    }

    void answerAfterLeavingChangesNothing() {
        Screen s;
        s.lb.service.fail(kLogin, Failure{Failure::Hold});
        s.type("username", standin::kDemoUser);
        s.type("password", standin::kDemoPassword);
        s.enter("password");
        QTRY_COMPARE(s.lb.service.requestsTo(kLogin).size(), 1);
        s.screen.reset();
        s.lb.service.release(); // the answer comes once the screen is gone
        QTRY_VERIFY(s.lb.session->signedIn());
    }

    void enterInUserNameMovesOn() {
        Screen s;
        s.field("username")->setFocus();
        s.type("username", standin::kDemoUser);
        s.enter("username");
        QTRY_COMPARE(QApplication::focusWidget(), s.field("password"));
        s.type("password", standin::kDemoPassword);
        QCoreApplication::processEvents();
        QVERIFY(s.lb.service.requestsTo(kLogin).isEmpty());
        s.enter("password");
        QTRY_VERIFY(s.lb.session->signedIn());
    }

    void eyeShowsAndHidesThePassword() {
        Screen s;
        auto *eye = s.find<QToolButton>("showPassword");
        QCOMPARE(eye->accessibleName(), QStringLiteral("Show password"));
        QCOMPARE(eye->toolTip(), eye->accessibleName());
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(s.field("password")->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->accessibleName(), QStringLiteral("Hide password"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(s.field("password")->echoMode(), QLineEdit::Password);
    }

private:
    static inline const QString kUnreachable =
        QStringLiteral("Could not reach the server. Check your internet connection.");
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
