/*
 * Provides the tappable rows and tiles of the home list and its headings. Each tile builds its
 * labels and layout once in its constructor and gets its content through draw. The same tile may
 * be drawn again with other data or in another language, so draw sets texts and switches optional
 * parts on or off instead of adding widgets. The tiles also put their main text in the accessible
 * name, as the tap area itself is what a screen reader meets.
 */
#include "ui/screens/home/home_tiles.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/format.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/days_pill.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/progress_row.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A HUD panel filling the tap area; answers the layout for the panel's content.
QVBoxLayout *panelIn(TapArea *area, qreal strength, const QMargins &padding) {
    // Two layouts are nested: the outer one stretches the panel over the whole tap area, the inner
    // one holds the content. The padding sits on the panel, so the inner layout has no margins of
    // its own.
    auto *outer = new QVBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new HudPanel(strength);
    panel->setContentsMargins(padding);
    outer->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    return inner;
}

// A missing or empty city leaves the day as it is, with no loose separator. "Date not fixed yet"
// with the city "Pune" gives "Date not fixed yet · Pune".
QString withCity(const QString &day, const std::optional<QString> &city) {
    return city && !city->isEmpty() ? day + QStringLiteral(" · ") + *city : day;
}

} // namespace

QLabel *homeHeading(const QString &objectName) {
    QLabel *label = headingLabel(objectName);
    // The wide gap above and the narrow one below tie the heading to the part that follows it.
    label->setContentsMargins(4, 18, 4, 2);
    return label;
}

// --- OccasionCard

OccasionCard::OccasionCard(QWidget *parent)
    : TapArea(parent)
    , m_title(titleLabel(QStringLiteral("cardTitle")))
    , m_days(new Pill(QString()))
    , m_when(mutedLabel(QStringLiteral("cardWhen")))
    , m_progress(new ProgressRow(0, colors::green, 8))
    , m_count(plainLabel(QStringLiteral("cardCount")))
    , m_flag(plainLabel(QStringLiteral("cardFlag"), nullptr, LabelWrap::OneLine)) {
    setObjectName(QStringLiteral("occasionCard"));
    QVBoxLayout *column = panelIn(this, 0.35, {16, 14, 16, 14});
    column->setSpacing(8);
    m_days->setObjectName(QStringLiteral("cardDays"));
    m_progress->setObjectName(QStringLiteral("cardProgress"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_days, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(m_when);
    column->addWidget(m_progress);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_count, 1);
    bottom->addWidget(m_flag);
    column->addLayout(bottom);
}

// Fills the card and sums it up for screen readers: the title becomes the name, and the date, the
// count and a visible flag become the description. The description is put together last because it
// reads the texts set before it.
void OccasionCard::draw(const HomeOccasion &occasion) {
    const QString title = occasion.emoji + QStringLiteral(" ") + occasion.title;
    m_title->setText(title);
    setAccessibleName(title);
    showDays(m_days, occasion.days);
    const std::optional<QString> &day = occasion.mainDate;
    m_when->setText(withCity(day ? dmy(*day) : t(QStringLiteral("Date not fixed yet")), occasion.city));
    m_progress->setValue(occasion.pct / 100);
    // With 3 of 12 tasks done this reads "3/12 tasks done".
    m_count->setText(QStringLiteral("%1/%2 ").arg(occasion.done).arg(occasion.total) +
                     t(QStringLiteral("tasks done")));
    m_progress->setAccessibleName(m_count->text());
    const qint64 late = occasion.late;
    const qint64 soon = occasion.soon;
    QFont font = m_flag->font();
    // Set in both directions, so a card that is no longer late loses its bold flag.
    font.setBold(late > 0);
    m_flag->setFont(font);
    // The theme's rule for the role gives the same colour and weight, and a later polish keeps them.
    if (late > 0) {
        // Late tasks win over those due soon: with 2 late and 5 soon the flag shows only the 2
        // late ones.
        m_flag->setText(QStringLiteral("⚠️ %1 ").arg(late) + t(QStringLiteral("late")));
        setTextColor(m_flag, colors::danger);
        setHudRole(m_flag, QStringLiteral("late"));
    } else if (soon > 0) {
        m_flag->setText(QStringLiteral("%1 ").arg(soon) + t(QStringLiteral("this week")));
        setTextColor(m_flag, colors::amber);
        setHudRole(m_flag, QStringLiteral("soon"));
    } else {
        m_flag->clear();
    }
    m_flag->setVisible(late > 0 || soon > 0);
    QStringList details{m_when->text(), m_count->text()};
    // isHidden tells only whether the flag itself was hidden. isVisible would also be false while
    // the card or its page is not on screen, and the flag would drop out of the description.
    if (!m_flag->isHidden())
        details << m_flag->text();
    setAccessibleDescription(details.join(QStringLiteral(", ")));
}

// --- FestivalTile

FestivalTile::FestivalTile(QWidget *parent)
    : TapArea(parent)
    , m_name(titleLabel(QStringLiteral("festivalName")))
    , m_when(mutedLabel(QStringLiteral("festivalWhen"))) {
    setObjectName(QStringLiteral("festivalTile"));
    // The tile keeps the width its texts ask for. Wrapping is off below, so that this is the width
    // of whole lines.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_name->setWordWrap(false);
    m_when->setWordWrap(false);
    QVBoxLayout *column = panelIn(this, 0.3, {14, 10, 14, 10});
    column->addWidget(m_name);
    column->addWidget(m_when);
}

void FestivalTile::draw(const Festival &festival) {
    const QString name = festival.emoji + QStringLiteral(" ") + t(festival.name);
    m_name->setText(name);
    setAccessibleName(name);
    // The count is filled in after translation, so a language can place {n} where it needs to.
    // With 5 days the English text ends in "5 days".
    m_when->setText(
        dmy(festival.date.value_or(QString())) + QStringLiteral(" · ") +
        fill(t(QStringLiteral("{n} days")), {{QStringLiteral("n"), QString::number(festival.days)}}));
    // Tells the layout that the wanted size may have changed with the new texts.
    updateGeometry();
}

// --- WayTile

WayTile::WayTile(QWidget *parent)
    : TapArea(parent)
    , m_emoji(plainLabel(QStringLiteral("wayEmoji"), nullptr, LabelWrap::OneLine))
    , m_name(titleLabel(QStringLiteral("wayName")))
    , m_tradition(mutedLabel(QStringLiteral("wayTradition")))
    , m_own(new Pill(QString(), colors::green))
    , m_chevron(iconLabel(QStringLiteral("chevron_right"), 22, colors::muted)) {
    setObjectName(QStringLiteral("wayTile"));
    m_own->setObjectName(QStringLiteral("wayOwn"));
    m_chevron->setObjectName(QStringLiteral("wayChevron"));
    m_emoji->setFont(textFont(TextSize::Display));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(m_emoji);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addWidget(m_tradition);
    row->addLayout(texts, 1);
    row->addWidget(m_own);
    row->addWidget(m_chevron);
}

void WayTile::draw(const HomeWay &way) {
    m_emoji->setText(way.emoji);
    const QString name = t(way.name);
    m_name->setText(name);
    setAccessibleName(name);
    m_tradition->setText(t(way.tradition));
    const bool own = way.own;
    // Set at each draw, even when hidden, so that it follows the language.
    m_own->setText(t(QStringLiteral("our way")));
    // The pill and the chevron exclude each other: one of the family's own ways shows the pill,
    // another way the chevron.
    m_own->setVisible(own);
    m_chevron->setVisible(!own);
}

// --- FinishedRow

FinishedRow::FinishedRow(QWidget *parent)
    : TapArea(parent)
    , m_title(titleLabel(QStringLiteral("finishedTitle")))
    , m_when(mutedLabel(QStringLiteral("finishedWhen"))) {
    setObjectName(QStringLiteral("finishedRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget(m_title);
    column->addWidget(m_when);
}

void FinishedRow::draw(const HomeOccasion &occasion) {
    m_title->setText(occasion.title);
    setAccessibleName(occasion.title);
    // A copy, because its first letter is changed below.
    QString status = occasion.status;
    // An empty status has no first letter to change. Otherwise "cancelled" becomes "Cancelled"
    // before it is translated, so the translation is looked up under the capitalised form.
    if (!status.isEmpty())
        status[0] = status[0].toUpper();
    m_when->setText(dmy(occasion.mainDate.value_or(QString())) + QStringLiteral(" · ") + t(status));
}
