#include "ui/link/apps/mivo_list_row.h"

#include "ui/theme/type_scale.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MivoListRow::MivoListRow(const QString &emoji, int weight, QWidget *parent)
    : QWidget(parent)
    , m_title(plainLabel(QStringLiteral("rowTitle")))
    , m_subtitle(mutedLabel(QStringLiteral("rowSubtitle"), TextSize::Small))
    , m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(12, 8, 12, 8);
    m_layout->setSpacing(14);
    QLabel *lead = plainLabel(QStringLiteral("rowEmoji"), nullptr, LabelWrap::OneLine);
    lead->setText(emoji);
    lead->setFont(textFont(TextSize::Display));
    lead->setAccessibleName(QString());
    m_layout->addWidget(lead, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title->setFont(textFont(TextSize::Body, weight));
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
