#include "ui/screens/ways/ways_group.h"

#include "core/i18n/i18n.h"
#include "ui/screens/ways/way_card.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/readable_rows.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QVBoxLayout>

WaysGroup::WaysGroup(QWidget *parent)
    : QWidget(parent)
    , m_heading(titleLabel(QStringLiteral("waysHeading")))
    , m_cards(new QVBoxLayout(this), 1) {
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    column->insertWidget(0, m_heading);
}

void WaysGroup::draw(const WaysSection &section) {
    m_heading->setText(section.emoji + QLatin1Char(' ') + t(section.label));
    m_cards.begin();
    for (const Way &way : section.ways)
        m_cards
            .take(way.key,
                  [this] {
                      auto *card = new WayCard(this);
                      connect(card, &WayCard::clicked, this,
                              [this, card] { Q_EMIT openRequested(card->key()); });
                      connect(card, &WayCard::toggleRequested, this,
                              [this, card] { Q_EMIT toggleRequested(card); });
                      return card;
                  })
            ->draw(way);
    m_cards.finish();
}
