#include "ui/i18n/live_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <memory>

namespace {

void retranslateUnder(QWidget *root, const QString &from) {
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
            label->setText(retranslate(label->text(), from));
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        button->setText(retranslate(button->text(), from));
    for (QComboBox *choice : root->findChildren<QComboBox *>())
        for (int i = 0; i < choice->count(); ++i)
            choice->setItemText(i, retranslate(choice->itemText(i), from));
}

} // namespace

void followLanguage(QWidget *root) {
    auto shownIn = std::make_shared<QString>(appLang().code());
    QObject::connect(&appLang(), &AppLang::changed, root, [root, shownIn](const QString &code) {
        retranslateUnder(root, *shownIn);
        *shownIn = code;
    });
}
