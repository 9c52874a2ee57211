#include "ui/link/apps/mivo_connect_card.h"

#include "core/link/profile/mivo_link.h"
#include "core/link/text/mivo_link_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MivoConnectCard::MivoConnectCard(QWidget *parent)
    : HudPanel(0.6, std::nullopt, parent)
    , m_title(titleLabel(QStringLiteral("connectTitle")))
    , m_about(mutedLabel(QStringLiteral("connectAbout"), TextSize::Small))
    , m_chips(new QWidget)
    , m_chipsLayout(new FlowLayout(m_chips))
    , m_nothing(mutedLabel(QStringLiteral("nothingToShare"), TextSize::Small))
    , m_connect(new QPushButton)
    , m_spinner(new Spinner(nullptr, 16)) {
    setObjectName(QStringLiteral("connectCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(iconLabel(QStringLiteral("hub"), 22, colors::accent));
    head->addWidget(m_title, 1);
    layout->addLayout(head);
    layout->addWidget(m_about);
    m_chips->setObjectName(QStringLiteral("profileChips"));
    m_chipsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chips);
    layout->addWidget(m_nothing);
    auto *buttonRow = new QHBoxLayout;
    m_connect->setObjectName(QStringLiteral("connectButton"));
    m_connect->setDefault(true);
    m_spinner->setObjectName(QStringLiteral("connecting"));
    buttonRow->addWidget(m_spinner);
    buttonRow->addWidget(m_connect);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    connect(m_connect, &QPushButton::clicked, this, &MivoConnectCard::connectClicked);
}

void MivoConnectCard::draw(const QHash<QString, QString> &profile, bool connecting) {
    m_title->setText(mt(QStringLiteral("Connect my KELDRA apps")));
    m_about->setText(mt(QStringLiteral(
        "Shares these details with every KELDRA app on this device, so you enter them once.")));
    m_nothing->setText(mt(QStringLiteral("Nothing to share yet — fill in your details in this app first.")));
    while (QLayoutItem *item = m_chipsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int shown = 0;
    for (const QString &key : mivoProfileFields()) {
        const QString value = profile.value(key);
        if (value.isEmpty())
            continue;
        // One line each: the flow layout wraps whole chips, never a chip's text.
        auto *chip = new Pill(mivoFieldName(key) + QStringLiteral(": ") + value);
        chip->setObjectName(QStringLiteral("profileChip"));
        m_chipsLayout->addWidget(chip);
        ++shown;
    }
    m_chips->setVisible(shown > 0);
    m_nothing->setVisible(shown == 0);
    m_connect->setText(mt(QStringLiteral("Connect")));
    if (connecting)
        m_connect->setIcon(QIcon());
    else
        setLeadingIcon(m_connect, QStringLiteral("link"), colors::onPrimary);
    m_spinner->setVisible(connecting);
    m_spinner->setAccessibleName(mt(QStringLiteral("Connect")));
    m_connect->setEnabled(!connecting && shown > 0);
}
