#pragma once

#include <QString>

class QLabel;
class QWidget;

// A word-wrapped label that shows its text as plain text, never as markup.
QLabel *plainLabel(const QString &objectName = {}, QWidget *parent = nullptr);
