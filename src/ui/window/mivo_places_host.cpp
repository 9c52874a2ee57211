#include "ui/window/mivo_places_host.h"

#include "core/link/placements/mivo_places.h"
#include "ui/link/placements/mivo_place_popup.h"
#include "ui/link/placements/mivo_place_strip.h"

#include <QVBoxLayout>

MivoPlacesHost::MivoPlacesHost(QWidget *child, QWidget *parent, MivoPlaces *places)
    : QWidget(parent)
    , m_child(child)
    , m_places(places ? places : &MivoPlaces::instance())
    , m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("mivo-places-host"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(child, 1);
    connect(m_places, &MivoPlaces::itemsChanged, this, &MivoPlacesHost::relayout);
    connect(m_places, &MivoPlaces::closedChanged, this, &MivoPlacesHost::relayout);
    relayout();
}

QWidget *MivoPlacesHost::topStrip() {
    return strip(Edge::Top);
}

QWidget *MivoPlacesHost::bottomStrip() {
    return strip(Edge::Bottom);
}

QWidget *MivoPlacesHost::popupLayer() {
    return popup();
}

mivoplaces::Strip *MivoPlacesHost::strip(Edge edge) {
    mivoplaces::Strip *&slot = edge == Edge::Top ? m_top : m_bottom;
    if (slot)
        return slot;
    slot = new mivoplaces::Strip(
        edge == Edge::Top ? QStringLiteral("mivo-places-top") : QStringLiteral("mivo-places-bottom"), this);
    slot->hide();
    slot->setHostHeight(height());
    if (edge == Edge::Top)
        m_column->insertWidget(0, slot);
    else
        m_column->addWidget(slot);
    connect(slot, &mivoplaces::Strip::closeRequested, m_places, &MivoPlaces::close);
    if (m_popup)
        m_popup->raise();
    return slot;
}

mivoplaces::Popup *MivoPlacesHost::popup() {
    if (!m_popup) {
        m_popup = new mivoplaces::Popup(this);
        m_popup->setGeometry(rect());
        connect(m_popup, &mivoplaces::Popup::closeRequested, m_places, &MivoPlaces::close);
    }
    return m_popup;
}

void MivoPlacesHost::fillStrip(Edge edge, const QList<Placement> &items) {
    // A strip is built for its first placement, and laid out at once at the width it takes.
    if (items.isEmpty() && !(edge == Edge::Top ? m_top : m_bottom))
        return;
    strip(edge)->setItems(items, width());
}

void MivoPlacesHost::relayout() {
    QList<Placement> top;
    QList<Placement> bottom;
    std::optional<Placement> first;
    for (const Placement &item : m_places->items()) {
        if (m_places->isClosed(item.id))
            continue;
        if (item.pos == Placement::Pos::Top)
            top.append(item);
        else if (item.pos == Placement::Pos::Bottom)
            bottom.append(item);
        else if (item.pos == Placement::Pos::Popup && !first)
            first = item;
    }
    fillStrip(Edge::Top, top);
    fillStrip(Edge::Bottom, bottom);
    if (first || m_popup) {
        popup()->setGeometry(rect());
        m_popup->setItem(first);
        m_popup->raise(); // over the strips and the page, whatever was laid out since
    }
}

void MivoPlacesHost::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_places->start();
}

void MivoPlacesHost::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    for (mivoplaces::Strip *edge : {m_top, m_bottom})
        if (edge)
            edge->setHostHeight(height());
    if (m_popup) {
        m_popup->setGeometry(rect());
        m_popup->raise();
    }
}
