/*
 * Lays out a title, a subtitle and a chevron in a tappable row, and keeps a copy of the programme
 * drawn last so that a click handler can read it back.
 */
#include "ui/screens/library/programme_tile.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ProgrammeTile::ProgrammeTile(QWidget *parent)
    : TapArea(parent)
    , m_title(plainLabel(QStringLiteral("programmeTitle")))
    , m_subtitle(mutedLabel(QStringLiteral("programmeSource"))) {
    setObjectName(QStringLiteral("programmeTile"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(iconLabel(QStringLiteral("chevron_right"), 20, colors::muted));
}

void ProgrammeTile::draw(const Programme &programme) {
    const QString title = t(programme.name);
    // An own programme has an empty source, which hides the subtitle and leaves it out of the
    // accessible name. With the title "Haldi" and the source "Punjabi" the name is "Haldi,
    // Punjabi"; for an own one it is "Haldi".
    const QString source = programme.own ? QString() : t(programme.source);
    m_programme = programme;
    m_title->setText(title);
    m_subtitle->setText(source);
    m_subtitle->setVisible(!source.isEmpty());
    setAccessibleName(source.isEmpty() ? title : title + QStringLiteral(", ") + source);
}
