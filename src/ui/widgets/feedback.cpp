#include "ui/widgets/feedback.h"

#include "core/i18n/i18n.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QWidget *snackBar(const QString &text, bool bad) {
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("snackBar"));
    bar->setProperty("bad", bad);
    setHudRole(bar, bad ? QStringLiteral("snack-bad") : QStringLiteral("snack"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 12, 16, 12);
    QLabel *label = plainLabel(QStringLiteral("snackText"));
    label->setText(text);
    layout->addWidget(label);
    return bar;
}

} // namespace

void snack(const QWidget *context, const QString &text, bool bad, std::chrono::milliseconds time) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    QWidget *bar = snackBar(text, bad);
    navigator->showSnackBar(bar);
    QTimer::singleShot(time, bar, [bar] {
        bar->hide();
        bar->deleteLater();
    });
}

QCoro::Task<bool> confirmBox(QWidget *context, QString question) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        co_return false;
    auto *panel = new DialogPanel(question);
    QPushButton *cancel =
        panel->addButton(t(QStringLiteral("Cancel")), QStringLiteral("confirmCancel"), false);
    QPushButton *yes = panel->addButton(t(QStringLiteral("Yes")), QStringLiteral("confirmYes"), true);
    QObject::connect(cancel, &QPushButton::clicked, panel, [panel] { panel->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, panel, [panel] { panel->finish(true); });
    followLanguage(panel);
    const std::optional<bool> answer = co_await navigator->ask<bool>(panel);
    co_return answer.value_or(false);
}

void showResult(const QWidget *context, const ActResult &result, const QString &done) {
    if (!context || !Navigator::of(context))
        return;
    if (result.queued) {
        snack(context, t(QStringLiteral("Saved on this phone — will be sent when you are online.")));
    } else if (!result.ok) {
        const QString error = result.error.value_or(QString());
        snack(context, t(error.isEmpty() ? QStringLiteral("Something went wrong.") : error), true);
    } else if (!done.isEmpty()) {
        snack(context, done);
    }
}

QCoro::Task<void> showAfter(QWidget *context, QCoro::Task<ActResult> pending, QString done) {
    const QPointer<QWidget> guard(context);
    ActResult result;
    try {
        result = co_await std::move(pending);
    } catch (...) {
        qCDebug(lcApi) << "an act failed:" << caughtText();
        result = ActResult{}; // reported as a failure without a text of its own
    }
    if (guard)
        showResult(guard, result, done);
}

bool openUrl(const QString &text) {
    const std::optional<QUrl> url = openableUrl(text);
    return url && urlOpener().open(*url);
}
