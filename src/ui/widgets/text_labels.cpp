#include "ui/widgets/text_labels.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QPointer>

QLabel *textLabel(const QString &objectName, TextSize size, int weight, QWidget *parent) {
    QLabel *label = plainLabel(objectName, parent);
    label->setFont(textFont(size, weight));
    return label;
}

QLabel *mutedLabel(const QString &objectName, TextSize size, QWidget *parent) {
    QLabel *label = textLabel(objectName, size, 400, parent);
    setHudRole(label, QStringLiteral("muted"));
    return label;
}

QLabel *titleLabel(const QString &objectName, QWidget *parent) {
    QLabel *label = plainLabel(objectName, parent);
    label->setFont(titleMediumFont());
    return label;
}

QLabel *headingLabel(const QString &objectName, QWidget *parent) {
    QLabel *label = plainLabel(objectName, parent);
    label->setFont(titleLargeFont());
    return label;
}

QLabel *fieldLabel(const QString &english, QWidget *field, Translate translate) {
    QLabel *label = plainLabel();
    setHudRole(label, QStringLiteral("label"));
    label->setBuddy(field);
    const QPointer<QWidget> named = field;
    onLanguage(label, [label, named, english, translate] {
        const QString text = translate ? translate(english) : t(english);
        label->setText(text);
        if (named)
            named->setAccessibleName(text);
    });
    return label;
}
