#pragma once

#include "core/i18n/i18n.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

// Shows a fixed text through t now and again whenever the language changes, for as long as
// the widget lives: liveText(button, "Send now") or, for another setter,
// liveText(edit, "Password", &QLineEdit::setPlaceholderText).
template <typename W>
void liveText(W *widget, const QString &english,
              void (std::type_identity_t<W>::*setter)(const QString &) = &W::setText) {
    (widget->*setter)(t(english));
    QObject::connect(&appLang(), &AppLang::changed, widget,
                     [widget, english, setter] { (widget->*setter)(t(english)); });
}

// Runs apply now and again whenever the language changes, while context lives.
inline void onLanguage(QObject *context, std::function<void()> apply) {
    apply();
    QObject::connect(&appLang(), &AppLang::changed, context, [apply = std::move(apply)] { apply(); });
}

// Shows the labels, buttons and drop-down entries under root, whose texts were given already
// translated (as a dialog's title, labels and buttons are), in each new language for as long as
// root lives.
void followLanguage(QWidget *root);
