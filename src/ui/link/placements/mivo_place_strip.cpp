#include "ui/link/placements/mivo_place_strip.h"

#include "ui/link/placements/mivo_place_item.h"
#include "ui/theme/colors.h"

#include <QPaintEvent>
#include <QPainter>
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
    // The surface is painted by the strip (under its scroll bar) and its viewport (under the rows),
    // and by the rows' body where the style does not make it clear.
    QPalette surface = m_body->palette();
    surface.setColor(QPalette::Window, colors::surface);
    m_body->setPalette(surface);
    setWidget(m_body);
}

bool Strip::event(QEvent *event) {
    if (event->type() == QEvent::Paint)
        QPainter(this).fillRect(static_cast<QPaintEvent *>(event)->rect(), colors::surface);
    return QScrollArea::event(event);
}

void Strip::paintEvent(QPaintEvent *event) {
    QPainter(viewport()).fillRect(event->rect(), colors::surface);
}

void Strip::setItems(const QList<Placement> &items, int width) {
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
    if (items.isEmpty()) {
        hide();
    } else {
        // A hidden strip would be laid out at its default size when shown, and again at the size
        // the host gives it: it takes that size first.
        if (isHidden())
            resize(sizeAt(width));
        show();
    }
    updateGeometry();
}

QSize Strip::sizeAt(int width) {
    ensurePolished(); // measured as it is drawn
    // As the host's column sizes it: no lower than the strip's smallest height, no higher than its
    // greatest.
    const int rows = rowsHeight(width) + 2 * frameWidth();
    return {width, qMin(maximumHeight(), qMax(minimumSizeHint().height(), rows))};
}

int Strip::rowsHeight(int width) const {
    return m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : m_body->sizeHint().height();
}

void Strip::setHostHeight(int height) {
    m_hostHeight = height;
    setMaximumHeight(qMax(1, height * 30 / 100));
    updateGeometry();
}

QSize Strip::sizeHint() const {
    // As tall as the items need at the strip's width (their texts and buttons wrap).
    // Until a new size has reached the strip (it is being shown), its viewport still has the old
    // one: the strip's own width counts then.
    const int bodyWidth = m_body->sizeHint().width();
    const int given = testAttribute(Qt::WA_PendingResizeEvent) ? contentsRect().width() : viewport()->width();
    return {bodyWidth, rowsHeight(given > 0 ? given : bodyWidth) + 2 * frameWidth()};
}

void Strip::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

} // namespace mivoplaces
