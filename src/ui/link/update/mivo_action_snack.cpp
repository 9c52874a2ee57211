/*
 * Builds a bar with a wrapping text and an action button, hands it to the window's navigator, and
 * removes it when the button is pressed or the time runs out.
 */
#include "ui/link/update/mivo_action_snack.h"

#include "ui/nav/navigator.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

void mivoActionSnack(const QWidget *context, const QString &text, const QString &action,
                     std::function<void()> onAction, std::chrono::milliseconds time) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("snackBar"));
    setHudRole(bar, QStringLiteral("snack"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 8, 8);
    QLabel *label = plainLabel(QStringLiteral("snackText"));
    label->setText(text);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    QPushButton *button = textButton(QStringLiteral("snackAction"));
    button->setText(action);
    layout->addWidget(button);
    // Runs inside the click of a button that the bar owns, so the bar hides at once but is deleted
    // later.
    const auto close = [bar] {
        bar->hide();
        bar->deleteLater();
    };
    QObject::connect(button, &QPushButton::clicked, bar, [close, onAction = std::move(onAction)] {
        close();
        onAction();
    });
    navigator->showSnackBar(bar);
    // With the bar as its context, the timer does nothing once the bar is deleted.
    QTimer::singleShot(time, bar, close);
}
