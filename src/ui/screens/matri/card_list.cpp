#include "ui/screens/matri/card_list.h"

#include "core/util/data.h"
#include "ui/screens/matri/matri_card.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

CardList::CardList(QScrollArea *scroll, std::function<void(qint64)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_scroll(scroll)
    , m_onTap(std::move(onTap))
    , m_column(new QVBoxLayout(this))
    , m_rows(m_column) {
    setObjectName(QStringLiteral("cardList"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    if (scroll) {
        QScrollBar *bar = scroll->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &CardList::moreWhenNearEnd);
        connect(bar, &QScrollBar::rangeChanged, this, &CardList::moreWhenNearEnd);
    }
}

CardList::~CardList() = default;

void CardList::show(const json::array &cards, const json::object &opts) {
    m_cards = cards;
    m_opts = opts;
    m_limit = std::max(m_limit, kStep);
    draw();
}

void CardList::draw() {
    m_rows.begin();
    int made = 0;
    for (const json::value &value : m_cards) {
        if (made >= m_limit)
            break;
        if (!value.is_object())
            continue;
        const json::object &card = value.get_object();
        try {
            const qint64 id = intOf(card, "id");
            if (m_rows.row(id))
                continue; // the same profile twice: shown once
            MCard *widget = m_rows.take(id, [this] {
                auto *fresh = new MCard(this);
                connect(fresh, &MCard::clicked, this, [this, fresh] { m_onTap(fresh->profileId()); });
                return fresh;
            });
            try {
                widget->draw(card, m_opts);
                ++made;
            } catch (const DocError &) {
                m_rows.leaveOut(id);
            }
        } catch (const DocError &) {
        }
    }
    m_rows.finish();
}

void CardList::moreWhenNearEnd() {
    if (!m_scroll || m_rows.size() >= int(m_cards.size()))
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // Within a screenful of the end of the cards made: make the next ones.
    if (bar->maximum() - bar->value() > m_scroll->viewport()->height())
        return;
    const int before = m_rows.size();
    m_limit = m_rows.size() + kStep;
    draw();
    if (m_rows.size() == before)
        m_limit = int(m_cards.size()); // nothing more reads
}
