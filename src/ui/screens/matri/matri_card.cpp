#include "ui/screens/matri/matri_card.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/option_list.h"
#include "ui/screens/matri/matri_ui.h"
#include "ui/screens/matri/profile_photo.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The texts that are not empty, joined by " · ".
QString joined(const QStringList &parts) {
    QStringList shownParts;
    for (const QString &part : parts)
        if (!part.isEmpty())
            shownParts << part;
    return shownParts.join(QStringLiteral(" · "));
}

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
    , m_basics(matriLine(QStringLiteral("cardBasics"), 12.5))
    , m_work(matriLine(QStringLiteral("cardWork"), 12.5))
    , m_faith(matriLine(QStringLiteral("cardFaith"), 12, colors::withOpacity(colors::onSurface, 0.6)))
    , m_warning(matriLine(QStringLiteral("cardWarning"), 12, colors::amber)) {
    setObjectName(QStringLiteral("matriCard"));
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
    head->addWidget(m_name, 1);
    head->addWidget(m_verified);
    column->addLayout(head);
    for (QLabel *line : {m_basics, m_work, m_faith, m_warning})
        column->addWidget(line);
    column->addStretch(1);
    row->addLayout(column, 1);
}

void MCard::draw(const json::object &card, const json::object &opts) {
    m_id = intOf(card, "id");
    const QString name = str(card, "name");
    m_name->setText(name);
    m_photo->show(card);
    m_photo->retranslate();
    m_verified->setText(QStringLiteral("✔ ") + t(QStringLiteral("Verified")));
    m_verified->setVisible(isTrue(card, "verified"));
    QString basics = jsontext::textOf(card, "age") + QStringLiteral(" ") + t(QStringLiteral("years"));
    for (const char *key : {"height", "city"})
        if (const QString value = str(card, key); !value.isEmpty())
            basics += QStringLiteral(" · ") + value;
    setLine(m_basics, basics);
    setLine(m_work, joined({str(card, "education"), str(card, "job")}));
    const std::optional<QString> marital = optStr(card, "marital");
    const QString maritalLabel = marital && *marital != QLatin1String("never")
                                     ? translatedLabel(opts.if_contains("marital"), *marital)
                                     : QString();
    setLine(m_faith, joined({str(card, "religion"), str(card, "community"), maritalLabel}));
    const bool warn = !str(card, "court_case").isEmpty() && [&] {
        const json::value *clean = card.if_contains("clean");
        return clean && clean->is_bool() && !clean->get_bool();
    }();
    setLine(m_warning,
            warn ? QStringLiteral("⚖️ ") + t(QStringLiteral("A case is declared — see Past history"))
                 : QString());
    setAccessibleName(name);
    QStringList details{m_basics->text()};
    for (QLabel *line : {m_work, m_faith, m_warning})
        if (!line->isHidden())
            details << line->text();
    if (!m_verified->isHidden())
        details.prepend(m_verified->text());
    setAccessibleDescription(details.join(QStringLiteral(", ")));
}
