#include "ui/link/apps/mivo_section_header.h"

#include "core/link/text/mivo_link_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QGridLayout>
#include <QLabel>

MivoSectionHeader::MivoSectionHeader(const MivoSection &section, int count, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sectionHeader"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 16, 4, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    QLabel *emoji = plainLabel(QStringLiteral("sectionEmoji"), nullptr, LabelWrap::OneLine);
    emoji->setText(section.emoji);
    emoji->setFont(textFont(TextSize::Headline));
    QLabel *title = titleLabel(QStringLiteral("sectionTitle"));
    title->setText(mt(section.title));
    auto *pill = new Pill(QString::number(count));
    pill->setObjectName(QStringLiteral("sectionCount"));
    QLabel *about = mutedLabel(QStringLiteral("sectionAbout"), TextSize::Small);
    about->setText(mt(section.description));
    grid->addWidget(emoji, 0, 0, Qt::AlignVCenter);
    grid->addWidget(title, 0, 1);
    grid->addWidget(pill, 0, 2, Qt::AlignVCenter);
    grid->addWidget(about, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    setAccessibleName(mt(section.title));
}
