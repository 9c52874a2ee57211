#pragma once

#include "core/api/api.h"
#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <optional>

class GlyphButton;
class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Pieces shared by the Functions, Men and material and Team tabs.

// A card of a list: a glowing panel that fills the row, with the inner spacing and the spacing
// between lines given. Answers the panel's column (the panel is its widget).
QVBoxLayout *panelColumn(QWidget *row, qreal strength, QMargins inner, int spacing);
// The small muted × at the end of a line, which deletes it at once.
GlyphButton *closeButton(const QString &objectName, QWidget *parent);
// Shows or hides a part of a row. A part that is not hidden is left as it is when it is to show:
// it shows with its row, and showing it at once, before the row is shown, would polish it and
// lay it out before the row has its place.
void setShown(QWidget *part, bool shown);

// Posts an action while the button is disabled, so a second click posts nothing; the button is
// enabled again once the outcome has been reported.
QCoro::Task<void> postWhileBusy(QPointer<QAbstractButton> button, OccasionRef occasion, QString path,
                                Fields form);
