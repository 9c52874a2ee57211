/*
 * Darkens the area it covers and shows one placement at a time on a centred, scrolling card.
 * setItem swaps the placement: it builds a full Item, lets placeCard size the card from it, and
 * only then hands it to the scroll area. placeCard runs again when the layer is resized and when
 * eventFilter sees the item ask for a new layout. A close request from the item is only passed on
 * as a signal; the layer itself goes when setItem is called without a placement.
 */
#include "ui/link/placements/mivo_place_popup.h"

#include "ui/link/placements/mivo_place_item.h"
#include "ui/theme/colors.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mivoplaces {

namespace {
constexpr int kMargin = 18;
constexpr int kMaxWidth = 520;

// The pop-up to assistive technology: a modal dialog named by its placement's title.
class PopupAccessible : public QAccessibleWidget {
public:
    explicit PopupAccessible(Popup *popup)
        : QAccessibleWidget(popup, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }
};

QAccessibleInterface *popupAccessible(const QString &, QObject *object) {
    if (auto *popup = qobject_cast<Popup *>(object))
        return new PopupAccessible(popup);
    return nullptr;
}
} // namespace

Popup::Popup(QWidget *parent)
    : QWidget(parent)
    , m_card(new QWidget(this))
    , m_scroll(new QScrollArea(m_card)) {
    setObjectName(QStringLiteral("mivo-places-popup"));
    // Mouse events that the layer leaves unhandled stop here instead of travelling up to the
    // parent widget.
    setAttribute(Qt::WA_NoMousePropagation);
    m_card->setObjectName(QStringLiteral("mivo-places-popup-card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#mivo-places-popup-card { background: %1; border-radius: 16px; }")
                              .arg(colors::surface.name()));
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false); // the card shows through
    layout->addWidget(m_scroll);
    installAccessibleFactory(&popupAccessible);
    hide();
}

void Popup::setItem(const std::optional<Placement> &item) {
    // Compared by id alone: the same placement given again keeps its built item and scroll
    // position. The cast holds because m_item is only ever set to an Item, further down.
    if (m_item && item && static_cast<Item *>(m_item)->id() == item->id) {
        setVisible(true);
        return;
    }
    // takeWidget gives the old item back to the caller, which must delete it. It is deleted later
    // because this call may come from within the item's own closeRequested signal.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_item = nullptr;
    if (!item) {
        hide();
        return;
    }
    setAccessibleName(item->title);
    // The card takes the placement's size before the placement goes into it, so that the
    // placement is laid out once, at the size it keeps.
    auto *full = new Item(*item, false, m_scroll->viewport());
    full->hide(); // until it is the card's
    full->ensurePolished();
    connect(full, &Item::closeRequested, this, &Popup::closeRequested);
    full->installEventFilter(this); // a picture that arrives later makes the card taller
    m_item = full;
    show();
    raise();
    placeCard();
    m_scroll->setWidget(full);
    full->setAutoFillBackground(false);
}

void Popup::placeCard() {
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int width = qMin(kMaxWidth, area.width());
    const int wanted = m_item ? m_item->heightForWidth(width) : 0;
    // heightForWidth is -1 for an item whose height does not depend on its width, and sizeHint
    // decides then. In a layer of 800 by 600 the area is 764 by 564: the card is 520 wide, and an
    // item that wants 700 gets 564 and scrolls.
    const int height = qMin(area.height(), qMax(wanted, m_item ? m_item->sizeHint().height() : 0));
    QRect box(0, 0, width, height);
    box.moveCenter(area.center());
    m_card->setGeometry(box);
}

bool Popup::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_item && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void Popup::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(0.54 * 255)));
}

void Popup::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeCard();
}

} // namespace mivoplaces
