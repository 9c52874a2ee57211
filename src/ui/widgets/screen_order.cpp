#include "ui/widgets/screen_order.h"

#include <QLayout>
#include <QList>
#include <QSet>
#include <QWidget>

namespace {

// The widgets of a layout and of the layouts inside it, in their order.
void laidOut(const QLayout *layout, QList<QWidget *> &out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            out << w;
        else if (const QLayout *inner = item->layout())
            laidOut(inner, out);
    }
}

QList<QWidget *> childWidgets(const QWidget *widget) {
    QList<QWidget *> children;
    for (QObject *o : widget->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            children << w;
    return children;
}

// Puts the widget's laid-out children in the order of its layout.
void orderChildren(QWidget *widget) {
    const QLayout *layout = widget->layout();
    if (!layout)
        return;
    QList<QWidget *> wanted;
    laidOut(layout, wanted);
    wanted.removeIf([widget](const QWidget *w) { return w->parentWidget() != widget; });
    const QSet<QWidget *> laid(wanted.cbegin(), wanted.cend());
    QList<QWidget *> now = childWidgets(widget);
    now.removeIf([&laid](QWidget *w) { return !laid.contains(w); });
    if (now == wanted)
        return;
    for (qsizetype i = wanted.size() - 1; i > 0; --i)
        wanted[i - 1]->stackUnder(wanted[i]);
}

// Orders every widget under `widget` and lists the focusable ones, depth first.
void orderTree(QWidget *widget, QList<QWidget *> &focusable) {
    orderChildren(widget);
    for (QWidget *child : childWidgets(widget)) {
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy())
            focusable << child;
        orderTree(child, focusable);
    }
}

// The next of `among` after `from` in the focus chain, or null.
QWidget *nextAmong(QWidget *from, const QSet<QWidget *> &among) {
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (among.contains(w))
            return w;
    return nullptr;
}

} // namespace

void followScreenOrder(QWidget *root) {
    QList<QWidget *> focusable;
    orderTree(root, focusable);
    const QSet<QWidget *> among(focusable.cbegin(), focusable.cend());
    for (qsizetype i = 1; i < focusable.size(); ++i)
        if (nextAmong(focusable[i - 1], among) != focusable[i])
            QWidget::setTabOrder(focusable[i - 1], focusable[i]);
}
