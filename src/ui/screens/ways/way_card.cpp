#include "ui/screens/ways/way_card.h"

#include "core/i18n/i18n.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pill of the family's own way: "changed by us" for a changed built-in way, else "our own";
// none for a way that is not theirs.
void drawOwnPill(Pill *pill, const Way &way) {
    const bool changed = way.own && way.changed;
    pill->setVisible(way.own);
    pill->setText(t(changed ? QStringLiteral("changed by us") : QStringLiteral("our own")));
    pill->setColor(changed ? colors::amber : colors::green);
}

} // namespace

WayCard::WayCard(QWidget *parent)
    : TapArea(parent)
    , m_emoji(plainLabel(QStringLiteral("wayCardEmoji"), nullptr, LabelWrap::OneLine))
    , m_name(titleLabel(QStringLiteral("wayCardName")))
    , m_tradition(mutedLabel(QStringLiteral("wayCardTradition")))
    , m_own(new Pill(QString()))
    , m_hiddenPill(new Pill(QString(), colors::onSurface))
    , m_toggle(textButton(QStringLiteral("wayCardToggle")))
    , m_fade(new QGraphicsOpacityEffect(this)) {
    setObjectName(QStringLiteral("wayCard"));
    m_own->setObjectName(QStringLiteral("wayCardOwn"));
    m_hiddenPill->setObjectName(QStringLiteral("wayCardHidden"));
    m_emoji->setFont(textFont(TextSize::Display));
    m_fade->setOpacity(0.5);
    m_fade->setEnabled(false);
    setGraphicsEffect(m_fade);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new HudPanel(0.4);
    panel->setContentsMargins(14, 10, 8, 10);
    outer->addWidget(panel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_emoji);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_name);
    auto *marks = new QWidget;
    auto *flow = new FlowLayout(marks, 8, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(m_tradition);
    flow->addWidget(m_own);
    flow->addWidget(m_hiddenPill);
    texts->addWidget(marks);
    row->addLayout(texts, 1);
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);
    connect(m_toggle, &QPushButton::clicked, this, &WayCard::toggleRequested);
}

void WayCard::draw(const Way &way) {
    const QString name = t(way.name);
    const QString tradition = t(way.tradition);
    m_key = way.key;
    m_hidden = way.hidden;
    m_emoji->setText(way.emoji);
    m_name->setText(name);
    m_tradition->setText(tradition);
    drawOwnPill(m_own, way);
    m_hiddenPill->setText(t(QStringLiteral("hidden")));
    m_hiddenPill->setVisible(m_hidden);
    const QString toggle = t(m_hidden ? QStringLiteral("Show") : QStringLiteral("Hide"));
    m_toggle->setText(toggle);
    m_toggle->setAccessibleName(toggle + QStringLiteral(": ") + name);
    m_fade->setEnabled(m_hidden);

    QStringList marks{tradition};
    for (const Pill *pill : {m_own, m_hiddenPill})
        if (!pill->isHidden())
            marks << pill->text();
    setAccessibleName(name);
    setAccessibleDescription(marks.join(QStringLiteral(", ")));
}

void WayCard::setPosting(bool posting) {
    m_toggle->setEnabled(!posting);
}
