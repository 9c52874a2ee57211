/*
 * Stacks two strips and the child between them without gaps, and keeps a pop-up layer that covers
 * the whole widget. The strips and the layer start hidden.
 */
#include "ui/link/mivo_places_host.h"

#include <QVBoxLayout>

MivoPlacesHost::MivoPlacesHost(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_top(new QWidget)
    , m_bottom(new QWidget)
    , m_popup(new QWidget(this)) {
    setObjectName(QStringLiteral("mivo-places-host"));
    m_top->setObjectName(QStringLiteral("mivo-places-top"));
    m_bottom->setObjectName(QStringLiteral("mivo-places-bottom"));
    m_popup->setObjectName(QStringLiteral("mivo-places-popup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(child, 1);
    layout->addWidget(m_bottom);
    m_top->hide();
    m_bottom->hide();
    m_popup->hide();
}

void MivoPlacesHost::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The layer is in no layout, so it is fitted to the full area by hand on each resize and
    // raised above its siblings.
    m_popup->setGeometry(rect());
    m_popup->raise();
}
