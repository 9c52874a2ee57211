#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The application's buttons with a text, by look. The text is the translation of `english`, kept
// in the language; with no `english` the caller sets the text. The icon, when named, is drawn in
// the colour of the look.

enum class ButtonKind {
    Filled,   // the one main action of a page or card
    Outlined, // an action beside the main one
    Text,     // a quiet action: no frame, the accent colour
};

QPushButton *pushButton(const QString &objectName, ButtonKind kind, const QString &iconName = {},
                        const QString &english = {}, QWidget *parent = nullptr);

// A button of the Text kind.
QPushButton *textButton(const QString &objectName, const QString &iconName = {}, const QString &english = {},
                        QWidget *parent = nullptr);
