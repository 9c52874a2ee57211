/*
 * Stacks a small caption over a glowing figure in an accent-coloured panel. The constructor builds
 * both labels and then fills them through the setters, which also keep the card's accessible name
 * and description in step with what is shown.
 */
#include "ui/widgets/stat_card.h"

#include "ui/theme/colors.h"
#include "ui/theme/glow_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/elided_label.h"

#include <QVBoxLayout>

StatCard::StatCard(const QString &label, const QString &value, std::optional<QColor> color, QWidget *parent)
    : HudPanel(0.5, colors::accent, parent)
    , m_label(new ElidedLabel(this))
    , m_value(new GlowLabel({}, {}, this)) {
    setContentsMargins(16, 16, 16, 16);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_label->setObjectName(QStringLiteral("statLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(textFont(TextSize::Caption, 400, 1.1));
    setTextColor(m_label, colors::muted);
    m_value->setObjectName(QStringLiteral("statValue"));
    column->addWidget(m_label);
    column->addWidget(m_value);
    setLabel(label);
    setValue(value);
    setColor(color);
}

QString StatCard::label() const {
    return m_label->text();
}

QString StatCard::value() const {
    return m_value->text();
}

void StatCard::setLabel(const QString &label) {
    // Shown in capitals, while both accessible names keep the case given; label() reads the shown
    // text, so "Steps" comes back as "STEPS".
    m_label->setText(label.toUpper());
    m_label->setAccessibleName(label);
    setAccessibleName(label);
}

void StatCard::setValue(const QString &value) {
    m_value->setText(value);
    setAccessibleDescription(value);
}

void StatCard::setColor(std::optional<QColor> color) {
    // Passing no colour also undoes one set earlier.
    m_value->setColor(color.value_or(colors::onSurface));
}
