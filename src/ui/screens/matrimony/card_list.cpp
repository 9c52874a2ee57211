#include "ui/screens/matrimony/card_list.h"

#include "ui/screens/matrimony/matri_card.h"
#include "ui/widgets/screen_order.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr size_t kFirstCards = 12; // made before the list is laid out

QWidget *room(QWidget *parent) {
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("cardRoom"));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->hide();
    return widget;
}

} // namespace

CardList::CardList(QScrollArea *scroll, std::function<void(qint64)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_scroll(scroll)
    , m_onTap(std::move(onTap))
    , m_column(new QVBoxLayout(this))
    , m_above(room(this))
    , m_below(room(this))
    , m_rows(m_column, 1) {
    setObjectName(QStringLiteral("cardList"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kSpacing);
    m_column->addWidget(m_above);
    m_column->addWidget(m_below);
    if (scroll) {
        const QScrollBar *bar = scroll->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &CardList::later);
        connect(bar, &QScrollBar::rangeChanged, this, &CardList::later);
        scroll->viewport()->installEventFilter(this);
    }
    connect(qApp, &QApplication::focusChanged, this, &CardList::later);
}

CardList::~CardList() = default;

void CardList::show(const std::vector<ProfileCard> &cards) {
    m_ids.clear();
    m_byId.clear();
    m_drawn.clear();
    for (const ProfileCard &card : cards) {
        const qint64 id = card.id;
        if (!m_byId.emplace(id, card).second)
            continue; // the same profile twice: shown once
        m_ids.push_back(id);
    }
    // Every card shown draws the new answer; then the window follows the view.
    drawWindow(wanted());
    later();
}

bool CardList::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize)
        later();
    return QWidget::eventFilter(watched, event);
}

// Places the window once the events that led here (a scroll, a resize, a new answer laid out)
// have been dealt with.
void CardList::later() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            place();
        },
        Qt::QueuedConnection);
}

void CardList::place() {
    if (!isVisible())
        return;
    keepHeights();
    const Window window = wanted();
    if (window == m_window) {
        sizeRoom();
        return;
    }
    const std::vector<MCard *> before = cards();
    letFocusGo(window);
    drawWindow(window);
    if (cards() != before && m_scroll)
        followScreenOrder(m_scroll->widget()); // the cards made now stand last in the focus chain
}

// A card scrolled far away goes, but not with the keyboard focus: hiding the focused widget would
// hand the focus on, and the view would jump back to where it lands.
void CardList::letFocusGo(Window window) {
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (i >= window.first && i < window.last)
            continue;
        if (const MCard *card = m_rows.row(m_ids[i]); card && (card == focus || card->isAncestorOf(focus))) {
            focus->clearFocus();
            return;
        }
    }
}

void CardList::keepHeights() {
    // A card the column has not placed yet still has the size every new widget starts with.
    for (const MCard *card : cards())
        if (card->testAttribute(Qt::WA_Resized) && card->height() > 0)
            m_heights.keep(card->profileId(), card->height());
}

int CardList::heightOf(size_t index) const {
    return m_heights.of(m_ids[index]);
}

// The cards within a screenful of the view. The view follows the keyboard focus, so the card
// that Tab leads to next is always among them.
CardList::Window CardList::wanted() const {
    if (!m_scroll || !m_scroll->isVisible())
        return {0, std::min(m_ids.size(), kFirstCards)};
    const QWidget *view = m_scroll->viewport();
    const int screen = view->height();
    const int top = mapFrom(view, QPoint(0, 0)).y() - screen;
    const int bottom = top + 3 * screen;
    Window window{m_ids.size(), 0};
    int y = 0;
    for (size_t i = 0; i < m_ids.size() && y <= bottom; ++i) {
        const int height = heightOf(i);
        if (y + height >= top) {
            window.first = std::min(window.first, i);
            window.last = i + 1;
        }
        y += height + kSpacing;
    }
    if (window.last == 0)
        window.first = 0;
    return window;
}

void CardList::drawWindow(Window window) {
    m_rows.begin();
    for (size_t i = window.first; i < window.last && i < m_ids.size(); ++i) {
        const qint64 id = m_ids[i];
        MCard *card = m_rows.take(id, [this] {
            auto *fresh = new MCard(this);
            connect(fresh, &MCard::clicked, this, [this, fresh] { m_onTap(fresh->profileId()); });
            return fresh;
        });
        if (!m_drawn.count(id))
            card->draw(m_byId.at(id)); // else made before with the same answer
    }
    m_rows.finish();
    m_drawn.clear();
    for (const MCard *card : cards())
        m_drawn.insert(card->profileId());
    m_window = window;
    sizeRoom();
}

// The room of the cards not made: their heights and the spacing between them.
void CardList::sizeRoom() {
    int above = 0;
    for (size_t i = 0; i < m_window.first && i < m_ids.size(); ++i)
        above += heightOf(i) + kSpacing;
    int below = 0;
    for (size_t i = m_window.last; i < m_ids.size(); ++i)
        below += heightOf(i) + kSpacing;
    // The room takes one spacing of its own in the column.
    const auto setRoom = [](QWidget *widget, int height) {
        if (height - kSpacing <= 0) {
            widget->hide();
            return;
        }
        if (widget->height() != height - kSpacing)
            widget->setFixedHeight(height - kSpacing);
        widget->show();
    };
    setRoom(m_above, above);
    setRoom(m_below, below);
}
