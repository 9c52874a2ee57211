/*
 * Shows one checklist item as a wrapped label; update() hands the newer line to the base class,
 * and render() then rewrites tick, text and colour from it.
 */
#include "ui/screens/occasion/samagri_line.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/measured_label.h"

SamagriLine::SamagriLine(const OccasionRef &ref, const ItemLine &line, QWidget *parent)
    : ChecklistLine(ref, line, QStringLiteral("samagri"), std::nullopt, parent)
    , m_text(new MeasuredLabel(this)) {
    m_text->setObjectName(QStringLiteral("samagriText"));
    // Plain text keeps characters that look like markup from being read as formatting.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    setBody(m_text);
    onLanguage(this, [this] { render(); });
}

void SamagriLine::update(const OccasionRef &ref, const ItemLine &line) {
    take(ref, line);
    render();
}

QString SamagriLine::shownText() const {
    // Only the item is translated; the quantity follows as stored, e.g. "Rice (2 kg)".
    QString text = t(line().item);
    if (line().qty)
        text += QStringLiteral(" (") + *line().qty + QLatin1Char(')');
    return text;
}

void SamagriLine::render() {
    renderTick();
    showText(m_text, shownText(), line().got);
    setTextColor(m_text, line().got ? doneTextColor : colors::onSurface);
}
