#pragma once

#include <QString>

class QPushButton;
class QWidget;

enum class ChipKind {
    Action, // a tap opens or does something
    Choice, // one of a set of choices: it stays checked while chosen
};

// A chip: a small rounded button in the theme's chip look. Its text is set by the caller (a
// date, a name from the service) or, when `english` is given, is its translation kept in the
// language.
QPushButton *chipButton(const QString &objectName, ChipKind kind = ChipKind::Action,
                        const QString &english = {}, QWidget *parent = nullptr);
