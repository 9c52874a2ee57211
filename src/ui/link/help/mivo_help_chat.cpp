#include "ui/link/help/mivo_help_chat.h"

#include "core/link/help/help_topic.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MivoHelpChat::MivoHelpChat(const QString &question, QWidget *parent)
    : QWidget(parent)
    , m_question(plainLabel(QStringLiteral("helpQuestion")))
    , m_answer(plainLabel(QStringLiteral("helpAnswer")))
    , m_chips(new QWidget)
    , m_chipsLayout(new FlowLayout(m_chips)) {
    setObjectName(QStringLiteral("helpChat"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 6, 0, 6);
    col->setSpacing(4);
    m_question->setText(QStringLiteral("❓ ") + question);
    QFont semiBold = m_question->font();
    semiBold.setWeight(QFont::DemiBold);
    m_question->setFont(semiBold);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->hide();
    m_chips->setObjectName(QStringLiteral("helpSources"));
    m_chipsLayout->setContentsMargins(0, 0, 0, 0);
    m_chips->hide();
    col->addWidget(m_question);
    col->addWidget(m_answer);
    col->addWidget(m_chips);
}

void MivoHelpChat::setAnswer(const MivoHelpAnswer &answer) {
    m_answered = true;
    m_answer->setText(answer.text);
    m_answer->setVisible(!answer.text.isEmpty());
    setTextColor(m_answer, answer.failed ? colors::danger : colors::onSurface);
    for (const json::object &sourceDoc : answer.sources) {
        const HelpTopic source = readHelpTopic(sourceDoc);
        QPushButton *chip = chipButton(QStringLiteral("helpSource"), ChipKind::Action, {}, m_chips);
        chip->setText(QStringLiteral("📖 ") + source.title);
        chip->setFont(textFont(TextSize::Caption));
        connect(chip, &QPushButton::clicked, this, [this, id = source.id] { Q_EMIT sourceChosen(id); });
        m_chipsLayout->addWidget(chip);
    }
    m_chips->setVisible(!answer.sources.empty());
}
