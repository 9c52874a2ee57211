#include "ui/widgets/plain_label.h"

#include "ui/widgets/measured_label.h"

QLabel *plainLabel(const QString &objectName, QWidget *parent, LabelWrap wrap) {
    auto *label = new MeasuredLabel(parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap == LabelWrap::Lines);
    return label;
}
