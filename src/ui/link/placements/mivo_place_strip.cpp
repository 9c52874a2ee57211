#include "ui/link/placements/mivo_place_strip.h"

#include "ui/link/placements/mivo_place_item.h"
#include "ui/theme/colors.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace mivoplaces {

Strip::Strip(const QString &objectName, QWidget *parent)
    : QScrollArea(parent)
    , m_body(new QWidget)
    , m_rows(new QVBoxLayout(m_body)) {
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
    setStyleSheet(
        QStringLiteral("mivoplaces--Strip, mivoplaces--Strip > QWidget > QWidget { background: %1; }")
            .arg(colors::surface.name()));
    setWidget(m_body);
}

void Strip::setItems(const QList<Placement> &items) {
    // The same placements again (closings read back, a refresh that brought nothing new): the
    // rows stay as they are, already built and laid out.
    if (items == m_items && m_rows->count() == items.size())
        return;
    m_items = items;
    while (QLayoutItem *old = m_rows->takeAt(0)) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    for (const Placement &item : items) {
        auto *row = new Item(item, true, m_body);
        connect(row, &Item::closeRequested, this, &Strip::closeRequested);
        m_rows->addWidget(row);
    }
    setVisible(!items.isEmpty());
    updateGeometry();
}

void Strip::setHostHeight(int height) {
    m_hostHeight = height;
    setMaximumHeight(qMax(1, height * 30 / 100));
    updateGeometry();
}

QSize Strip::sizeHint() const {
    // As tall as the items need at the strip's width (their texts and buttons wrap).
    const QSize body = m_body->sizeHint();
    const int width = viewport()->width() > 0 ? viewport()->width() : body.width();
    const int height = m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : body.height();
    return {body.width(), height + 2 * frameWidth()};
}

void Strip::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

} // namespace mivoplaces
