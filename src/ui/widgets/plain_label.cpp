#include "ui/widgets/plain_label.h"

#include <QLabel>

QLabel *plainLabel(const QString &objectName, QWidget *parent) {
    auto *label = new QLabel(parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
