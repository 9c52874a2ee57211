#pragma once

#include <QString>

class QLabel;
class QWidget;

enum class LabelWrap { Lines, OneLine };

// The application's label for a text: shown as plain text, never as markup (a text from the
// service or another user may hold "<"), word-wrapped unless asked for one line, and measured
// once for each text and width (a MeasuredLabel), as lists repeat the same texts many times.
QLabel *plainLabel(const QString &objectName = {}, QWidget *parent = nullptr,
                   LabelWrap wrap = LabelWrap::Lines);
