#include "ui/window/mivo_places_host.h"

#include "core/link/placements/mivo_places.h"
#include "ui/link/placements/mivo_place_popup.h"
#include "ui/link/placements/mivo_place_strip.h"

#include <QVBoxLayout>

namespace {

QString trimmedText(const json::object &item, std::string_view key) {
    return jsontext::textOf(item, key).trimmed();
}

} // namespace

MivoPlacesHost::MivoPlacesHost(QWidget *child, QWidget *parent, MivoPlaces *places)
    : QWidget(parent)
    , m_child(child)
    , m_places(places ? places : &MivoPlaces::instance())
    , m_top(new mivoplaces::Strip(QStringLiteral("mivo-places-top")))
    , m_bottom(new mivoplaces::Strip(QStringLiteral("mivo-places-bottom")))
    , m_popup(new mivoplaces::Popup(this)) {
    setObjectName(QStringLiteral("mivo-places-host"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(child, 1);
    layout->addWidget(m_bottom);
    m_top->hide();
    m_bottom->hide();
    m_popup->raise();
    const auto close = [this](const QString &id) { m_places->close(id); };
    connect(m_top, &mivoplaces::Strip::closeRequested, this, close);
    connect(m_bottom, &mivoplaces::Strip::closeRequested, this, close);
    connect(m_popup, &mivoplaces::Popup::closeRequested, this, close);
    connect(m_places, &MivoPlaces::itemsChanged, this, &MivoPlacesHost::relayout);
    connect(m_places, &MivoPlaces::closedChanged, this, &MivoPlacesHost::relayout);
    relayout();
}

QWidget *MivoPlacesHost::topStrip() const {
    return m_top;
}

QWidget *MivoPlacesHost::bottomStrip() const {
    return m_bottom;
}

QWidget *MivoPlacesHost::popupLayer() const {
    return m_popup;
}

void MivoPlacesHost::relayout() {
    QList<json::object> top;
    QList<json::object> bottom;
    std::optional<json::object> popup;
    for (const json::object &item : m_places->items()) {
        if (m_places->isClosed(trimmedText(item, "id")))
            continue;
        const QString pos = jsontext::textOf(item, "pos");
        if (pos == QLatin1String("top"))
            top.append(item);
        else if (pos == QLatin1String("bottom"))
            bottom.append(item);
        else if (pos == QLatin1String("popup") && !popup)
            popup = item;
    }
    m_top->setItems(top);
    m_bottom->setItems(bottom);
    m_popup->setGeometry(rect());
    m_popup->setItem(popup);
    m_popup->raise(); // over the strips and the page, whatever was laid out since
}

void MivoPlacesHost::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_places->start();
}

void MivoPlacesHost::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    m_top->setHostHeight(height());
    m_bottom->setHostHeight(height());
    m_popup->setGeometry(rect());
    m_popup->raise();
}
