#pragma once

#include "ui/theme/type_scale.h"

#include <QString>

class QLabel;
class QWidget;

// The application's labels by kind. Each is a plain label (see plainLabel): plain text, wrapped.

// A label in a size of the type scale and a weight (100..900).
QLabel *textLabel(const QString &objectName, TextSize size = TextSize::Body, int weight = 400,
                  QWidget *parent = nullptr);

// A label in the muted colour, for what is said beside the main text.
QLabel *mutedLabel(const QString &objectName, TextSize size = TextSize::Body, QWidget *parent = nullptr);

// The title of a card, a tile or a group of fields (the title style, medium).
QLabel *titleLabel(const QString &objectName, QWidget *parent = nullptr);

// A heading over a part of a page (the title style, large).
QLabel *headingLabel(const QString &objectName, QWidget *parent = nullptr);

// The label over a field: muted and bold, showing translate(english) and again in each new language.
// It is the field's buddy and names the field for assistive technology.
using Translate = QString (*)(const QString &);
QLabel *fieldLabel(const QString &english, QWidget *field, Translate translate = nullptr);
