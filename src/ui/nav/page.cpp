#include "ui/nav/page.h"

#include "ui/nav/navigator.h"

Page::Page(QWidget *parent)
    : QWidget(parent) {}

void Page::setTitle(const QString &title) {
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT barChanged();
}

void Page::setShowsAppBar(bool shows) {
    if (shows == m_showsAppBar)
        return;
    m_showsAppBar = shows;
    Q_EMIT barChanged();
}

void Page::addBarWidget(QWidget *widget) {
    if (!widget)
        return;
    if (!widget->parent())
        widget->setParent(this);
    widget->hide();
    m_barWidgets.append(widget);
    Q_EMIT barChanged();
}

QList<QWidget *> Page::barWidgets() const {
    QList<QWidget *> widgets;
    for (const auto &widget : m_barWidgets)
        if (widget)
            widgets.append(widget);
    return widgets;
}

void Page::setBarBottom(QWidget *widget) {
    if (widget == m_barBottom)
        return;
    if (m_barBottom)
        m_barBottom->deleteLater();
    m_barBottom = widget;
    if (widget) {
        if (!widget->parent())
            widget->setParent(this);
        widget->hide();
    }
    Q_EMIT barChanged();
}

Navigator *Page::navigator() const {
    return Navigator::of(this);
}
