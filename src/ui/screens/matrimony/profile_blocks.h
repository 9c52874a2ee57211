#pragma once

#include "core/util/json_text.h"
#include "ui/theme/type_scale.h"

#include <QString>
#include <QStringList>

class QColor;
class QLabel;
class QVBoxLayout;
class QWidget;
struct MedicalHistory;
struct PastHistory;
struct ProfileMain;

// The blocks of the profile view that only show the profile document, each made anew for a
// drawing. They throw DocError when a value they read is of the wrong type.

// The picture, name, lines of who the person is, the badge, about, the cells and what the
// family looks for.
QWidget *profileMainCard(const ProfileMain &main);
// "Past history": marital status, children, cases and, once both sides accepted, the details.
QWidget *pastHistoryCard(const PastHistory &history);
// "Medical and physical history".
QWidget *medicalCard(const MedicalHistory &medical);
// "Kundli Milan for both"; null when the document has none.
QWidget *milanCard(const json::object &doc);
// "Stay safe": the document's tips.
QWidget *profileTipsCard(const QStringList &tips);

// A cell of a label over its value, 150 wide; null when the value is empty.
QWidget *profileCell(const QString &label, const QString &value);
// A wrapping row of cells, 10 apart both ways; the null ones are left out.
QWidget *cellRows(std::initializer_list<QWidget *> cells);

// Adds a line of plain text to a column, in a size, colour (the text colour when none is valid)
// and weight, and answers it.
QLabel *addTextLine(QVBoxLayout *column, const QString &name, const QString &text,
                    TextSize size = TextSize::Title, const QColor &color = {}, int weight = 400);
