/*
 * Shows a question at once and its answer later. The constructor fills in the question and keeps
 * the answer and the chip row hidden until setAnswer fills them. A click on a chip leaves the
 * widget as sourceChosen with the topic's id, and the owner decides what to do with it.
 */
#include "ui/link/mivo_help_chat.h"

#include "core/link/help_topic.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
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

// Chips are added to those already there, so this is for one call per question, as the help page
// does it.
void MivoHelpChat::setAnswer(const MivoHelpAnswer &answer) {
    m_answered = true;
    m_answer->setText(answer.text);
    m_answer->setVisible(!answer.text.isEmpty());
    setTextColor(m_answer, answer.failed ? colors::danger : colors::onSurface);
    for (const json::object &sourceDoc : answer.sources) {
        const HelpTopic source = readHelpTopic(sourceDoc);
        auto *chip = new QPushButton(QStringLiteral("📖 ") + source.title, m_chips);
        chip->setObjectName(QStringLiteral("helpSource"));
        setHudRole(chip, QStringLiteral("chip"));
        QFont small = chip->font();
        // A chip font of 10 points becomes 8.5.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        chip->setFont(small);
        // The id is copied into the lambda, because source is gone at the end of this turn of the
        // loop.
        connect(chip, &QPushButton::clicked, this, [this, id = source.id] { Q_EMIT sourceChosen(id); });
        m_chipsLayout->addWidget(chip);
    }
    m_chips->setVisible(!answer.sources.empty());
}
