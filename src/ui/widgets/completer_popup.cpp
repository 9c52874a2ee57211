/*
 * Reparents the list with the pop-up flag, and hands its keyboard focus to the field.
 */
#include "ui/widgets/completer_popup.h"

#include <QAbstractItemView>
#include <QCompleter>

void embedCompleterPopup(QCompleter *completer, QWidget *field) {
    QAbstractItemView *popup = completer->popup();
    popup->setParent(field, Qt::Popup);
    popup->setFocusPolicy(Qt::NoFocus);
    popup->setFocusProxy(field);
}
