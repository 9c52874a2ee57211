#include "ui/link/apps/mivo_list_row.h"

#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MivoListRow::MivoListRow(const QString &emoji, int weight, QWidget *parent)
    : QWidget(parent)
    , m_title(plainLabel(QStringLiteral("rowTitle")))
    , m_subtitle(plainLabel(QStringLiteral("rowSubtitle")))
    , m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(12, 8, 12, 8);
    m_layout->setSpacing(14);
    QLabel *lead = plainLabel(QStringLiteral("rowEmoji"), nullptr, LabelWrap::OneLine);
    lead->setText(emoji);
    lead->setFont(hudFont(28));
    lead->setAccessibleName(QString());
    m_layout->addWidget(lead, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title->setFont(hudFont(15, weight));
    m_subtitle->setFont(hudFont(12.5));
    setHudRole(m_subtitle, QStringLiteral("muted"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_layout->addLayout(texts, 1);
}

void MivoListRow::setTexts(const QString &title, const QString &subtitle) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void MivoListRow::setTrailing(QWidget *widget) {
    delete m_trailing;
    m_trailing = widget;
    if (widget)
        m_layout->addWidget(widget, 0, Qt::AlignVCenter);
}
