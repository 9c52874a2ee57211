/*
 * Lays out a checklist line and posts its tick and deletion through the occasion. A subclass
 * supplies the body and the text, and calls renderTick() itself, both at first and after take(),
 * which stores the new line without redrawing it.
 */
#include "ui/screens/occasion/checklist_line.h"

#include "core/i18n/i18n.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/tick_box.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const QString itemPath = QStringLiteral("item");
}

// shownText() is pure virtual here, so this constructor cannot name the tick or the ×.
ChecklistLine::ChecklistLine(const OccasionRef &ref, ItemLine line, const QString &name,
                             std::optional<QString> back, QWidget *parent)
    : OccasionRow(ref, parent)
    , m_line(std::move(line))
    , m_back(std::move(back))
    , m_row(new QHBoxLayout(this)) {
    setObjectName(name + QStringLiteral("Line_") + QString::number(m_line.id));
    m_row->setContentsMargins(0, 2, 0, 2);
    m_row->setSpacing(10);
    m_tick = makeTick(name + QStringLiteral("Tick"));
    m_row->addWidget(m_tick, 0, Qt::AlignVCenter);
    m_delete = closeButton(name + QStringLiteral("Delete"), this);
    m_row->addWidget(m_delete, 0, Qt::AlignVCenter);

    // The fields are built at the click, from the line last taken.
    connect(m_tick, &TickBox::clicked, this,
            [this] { occasion().post(this, itemPath, act(QStringLiteral("toggle"))); });
    connect(m_delete, &GlyphButton::clicked, this, [this] {
        m_delete->setEnabled(false); // once: the line goes with the next copy of the occasion
        occasion().post(this, itemPath, act(QStringLiteral("delete")));
    });
}

void ChecklistLine::setBody(QWidget *body) {
    // Index 1 is right after the tick and pushes the × to index 2; the stretch gives the body the
    // spare width.
    m_row->insertWidget(1, body, 1);
}

void ChecklistLine::take(const OccasionRef &ref, const ItemLine &line) {
    m_line = line;
    setOccasion(ref);
    // A line still present in a new copy was not deleted, so its × works again.
    m_delete->setEnabled(true);
}

void ChecklistLine::renderTick() {
    const QString text = shownText();
    m_tick->setValue(m_line.got);
    m_tick->setAccessibleName(text);
    m_delete->setLabel(t(QStringLiteral("Delete")) + QStringLiteral(": ") + text);
}

void ChecklistLine::showText(QLabel *label, const QString &text, bool got) {
    label->setText(text);
    // A fresh font each time also clears the strike when a line is unticked.
    QFont font = textFont(TextSize::Body);
    font.setStrikeOut(got);
    label->setFont(font);
}

Fields ChecklistLine::act(const QString &name) const {
    Fields fields{{QStringLiteral("act"), name}, {QStringLiteral("iid"), QString::number(m_line.id)}};
    if (m_back)
        fields.emplace_back(QStringLiteral("back"), *m_back);
    return fields;
}
