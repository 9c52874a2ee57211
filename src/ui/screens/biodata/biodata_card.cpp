#include "ui/screens/biodata/biodata_card.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/icons.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

BiodataCard::BiodataCard(bool canPublish, QWidget *parent)
    : TapArea(parent)
    , m_avatar(new Avatar(44))
    , m_name(titleLabel(QStringLiteral("biodataName")))
    , m_publish(new QToolButton)
    , m_print(iconButton(QStringLiteral("print"), {})) {
    setObjectName(QStringLiteral("biodataCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(m_avatar);
    row->addWidget(m_name, 1);
    m_publish->setObjectName(QStringLiteral("publishButton"));
    m_publish->setText(QStringLiteral("💞"));
    m_publish->setAutoRaise(true);
    m_publish->setVisible(canPublish);
    row->addWidget(m_publish);
    m_print->setObjectName(QStringLiteral("printButton"));
    row->addWidget(m_print);
    connect(m_publish, &QToolButton::clicked, this, &BiodataCard::publish);
    connect(m_print, &QToolButton::clicked, this, &BiodataCard::print);
    connect(&appLang(), &AppLang::changed, this, &BiodataCard::nameButtons);
}

void BiodataCard::draw(const BiodataRow &row) {
    m_row = row;
    m_avatar->setPhoto(row.photo, QStringLiteral("👤"));
    m_name->setText(row.name);
    setAccessibleName(row.name);
    nameButtons();
}

void BiodataCard::nameButtons() {
    const QString publish = t(QStringLiteral("Publish to KELDRA Matrimony"));
    const QString print = t(QStringLiteral("Print / save as PDF"));
    m_publish->setToolTip(publish);
    m_publish->setAccessibleName(publish + QStringLiteral(": ") + m_row.name);
    m_print->setToolTip(print);
    m_print->setAccessibleName(print + QStringLiteral(": ") + m_row.name);
}
