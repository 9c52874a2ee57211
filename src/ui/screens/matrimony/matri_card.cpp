/*
 * Lays out a profile as a tappable card and fills it from a record. The constructor builds every
 * label once; draw() may be called again and then sets each of them anew, hiding those without
 * text. The accessible description is put together last, from the labels themselves, so it says
 * the same as the card shows.
 */
#include "ui/screens/matrimony/matri_card.h"

#include "core/i18n/i18n.h"
#include "ui/screens/matrimony/profile_photo.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The texts that are not empty, joined by " · ".
QString joined(const QStringList &parts) {
    // Skipping empty parts avoids stray separators: an empty education with the job "Engineer"
    // gives just "Engineer". If every part is empty the result is empty too, and setLine() then
    // hides the line.
    QStringList shownParts;
    for (const QString &part : parts)
        if (!part.isEmpty())
            shownParts << part;
    return shownParts.join(QStringLiteral(" · "));
}

// A hidden label takes no room in the layout, so a missing line leaves no gap between the others.
void setLine(QLabel *label, const QString &text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

MCard::MCard(QWidget *parent)
    : TapArea(parent)
    , m_photo(new ProfilePhoto(QSize(72, 88), 88, 30))
    , m_name(new ElidedLabel)
    , m_verified(new Pill(QString(), colors::green))
    , m_basics(textLabel(QStringLiteral("cardBasics"), TextSize::Title))
    , m_work(textLabel(QStringLiteral("cardWork"), TextSize::Title))
    , m_faith(textLabel(QStringLiteral("cardFaith"), TextSize::Title))
    , m_warning(textLabel(QStringLiteral("cardWarning"), TextSize::Title)) {
    setObjectName(QStringLiteral("matriCard"));
    setTextColor(m_faith, colors::withOpacity(colors::onSurface, 0.6));
    setTextColor(m_warning, colors::amber);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new HudPanel(0.3);
    outer->addWidget(panel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(m_photo, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    m_name->setObjectName(QStringLiteral("cardName"));
    m_name->setFont(titleMediumFont());
    m_verified->setObjectName(QStringLiteral("cardVerified"));
    // The stretch gives the name the spare width, while the pill keeps its own size beside it.
    head->addWidget(m_name, 1);
    head->addWidget(m_verified);
    column->addLayout(head);
    for (QLabel *line : {m_basics, m_work, m_faith, m_warning})
        column->addWidget(line);
    // When the picture is taller than the lines, the stretch keeps them at the top.
    column->addStretch(1);
    row->addLayout(column, 1);
}

void MCard::draw(const ProfileCard &card) {
    m_id = card.id;
    m_name->setText(card.name);
    m_photo->show(card.picture);
    m_photo->retranslate();
    m_verified->setText(QStringLiteral("✔ ") + t(QStringLiteral("Verified")));
    m_verified->setVisible(card.verified);
    // The age starts the line, so each later value brings its own separator: age "27", no height
    // and city "Pune" give "27 years · Pune" in English.
    QString basics = card.age + QStringLiteral(" ") + t(QStringLiteral("years"));
    for (const QString &value : {card.height, card.city})
        if (!value.isEmpty())
            basics += QStringLiteral(" · ") + value;
    setLine(m_basics, basics);
    setLine(m_work, joined({card.education, card.job}));
    setLine(m_faith, joined({card.religion, card.community, card.maritalLabel}));
    setLine(m_warning, card.caseDeclared ? QStringLiteral("⚖️ ") +
                                               t(QStringLiteral("A case is declared — see Past history"))
                                         : QString());
    setAccessibleName(card.name);
    QStringList details{m_basics->text()};
    // isHidden() tells whether the line itself was hidden. isVisible() would also be false while
    // the card or its window is not on screen yet, and the description would then lose its lines.
    for (QLabel *line : {m_work, m_faith, m_warning})
        if (!line->isHidden())
            details << line->text();
    // The verified mark is put in front, so it is read before the age and place.
    if (!m_verified->isHidden())
        details.prepend(m_verified->text());
    setAccessibleDescription(details.join(QStringLiteral(", ")));
}
