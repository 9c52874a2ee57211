/*
 * Shows one need as a bold caption with its quotation rows beneath, all in one column. draw keeps
 * the untranslated need beside the shown text, so a language change can translate the caption
 * again without a new document.
 */
#include "ui/screens/occasion/need_group.h"

#include "core/i18n/i18n.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/measured_label.h"

#include <QLabel>
#include <QVBoxLayout>

NeedGroup::NeedGroup(QWidget *parent)
    : QWidget(parent)
    , m_caption(new MeasuredLabel(this))
    , m_column(new QVBoxLayout(this))
    , m_rows(m_column, 1) {
    setObjectName(QStringLiteral("needGroup"));
    m_column->setContentsMargins(0, 4, 0, 0);
    m_column->setSpacing(0);
    m_caption->setObjectName(QStringLiteral("needCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setWordWrap(true);
    m_caption->setFont(textFont(TextSize::Small, 700));
    setTextColor(m_caption, colors::gold);
    m_column->addWidget(m_caption);
    // Translates from m_need, not from the label, whose text is already in the former language.
    // With this as context the connection ends with the widget.
    connect(&appLang(), &AppLang::changed, this, [this] { m_caption->setText(t(m_need)); });
}

void NeedGroup::draw(const Occ &occ, const QString &need, const std::vector<Quote> &quotes) {
    m_need = need;
    m_caption->setText(t(need));
    m_rows.draw(occ, quotes,
                [this](const Occ &o, const Quote &quote) { return new QuoteRow(o, quote, this); });
}

// A bare column: the style has nothing to give it.
bool NeedGroup::event(QEvent *event) {
    // When takePolish returns true the event counts as handled and QWidget does not see it; other
    // events go on as usual.
    return takePolish(this, event) || QWidget::event(event);
}

QString NeedGroup::caption() const {
    return m_caption->text();
}
