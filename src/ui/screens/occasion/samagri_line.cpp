#include "ui/screens/occasion/samagri_line.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/measured_label.h"
#include "ui/widgets/tick_box.h"

#include <QHBoxLayout>

namespace {
const QString itemPath = QStringLiteral("item");
}

SamagriLine::SamagriLine(const Occ &occ, const json::object &item, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_line(read(item)) {
    setObjectName(QStringLiteral("samagriLine_") + QString::number(m_line.id));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    m_tick = makeTick(QStringLiteral("samagriTick"));
    row->addWidget(m_tick, 0, Qt::AlignVCenter);
    m_text = new MeasuredLabel(this);
    m_text->setObjectName(QStringLiteral("samagriText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_delete = closeButton(QStringLiteral("samagriDelete"), this);
    row->addWidget(m_delete, 0, Qt::AlignVCenter);

    connect(m_tick, &TickBox::clicked, this,
            [this] { occasion().post(this, itemPath, act(QStringLiteral("toggle"))); });
    connect(m_delete, &GlyphButton::clicked, this, [this] {
        m_delete->setEnabled(false); // once: the line goes with the next copy of the occasion
        occasion().post(this, itemPath, act(QStringLiteral("delete")));
    });
    onLanguage(this, [this] { render(); });
}

void SamagriLine::update(const Occ &occ, const json::object &item) {
    m_line = read(item);
    setOccasion(occ);
    m_delete->setEnabled(true);
    render();
}

SamagriLine::Line SamagriLine::read(const json::object &row) {
    Line line;
    line.id = intOf(row, "id");
    line.item = str(row, "item");
    line.qty = textOrNone(row, "qty");
    line.got = isTrue(row, "got");
    return line;
}

QString SamagriLine::shownText() const {
    QString text = t(m_line.item);
    if (m_line.qty)
        text += QStringLiteral(" (") + *m_line.qty + QLatin1Char(')');
    return text;
}

void SamagriLine::render() {
    const QString text = shownText();
    m_tick->setValue(m_line.got);
    m_tick->setAccessibleName(text);
    m_text->setText(text);
    QFont font = hudFont(14);
    font.setStrikeOut(m_line.got);
    m_text->setFont(font);
    setTextColor(m_text, m_line.got ? doneTextColor : colors::onSurface);
    m_delete->setLabel(t(QStringLiteral("Delete")) + QStringLiteral(": ") + text);
}

Fields SamagriLine::act(const QString &name) const {
    return {{QStringLiteral("act"), name}, {QStringLiteral("iid"), QString::number(m_line.id)}};
}
