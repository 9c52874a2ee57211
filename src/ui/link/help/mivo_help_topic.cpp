/*
 * Draws one topic as a card whose head shows or hides the body below it. The constructor builds
 * the fixed frame; draw() keeps a copy of the topic, fills the head and calls drawBody, which
 * clears the body and builds it anew. The kept copy lets a language change rebuild the headings
 * without asking the owner for the topic again. Drawing another topic on the same card leaves it
 * open or closed as it was.
 */
#include "ui/link/help/mivo_help_topic.h"

#include "core/i18n/i18n.h"
#include "core/link/text/mivo_link_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/capped_label.h"
#include "ui/widgets/expand_head.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kSummaryLines = 2;

} // namespace

MivoHelpTopic::MivoHelpTopic(bool expanded, QWidget *parent)
    : HudPanel(0.3, std::nullopt, parent)
    , m_head(new ExpandHead(expanded, this))
    , m_icon(textLabel(QStringLiteral("helpTopicIcon"), TextSize::Display))
    , m_title(textLabel(QStringLiteral("helpTopicTitle"), TextSize::Body, 600))
    , m_summary(new CappedLabel(kSummaryLines))
    , m_body(new QWidget(this))
    , m_bodyLayout(new QVBoxLayout(m_body)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    auto *row = new QHBoxLayout(m_head);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_summary->setObjectName(QStringLiteral("helpTopicSummary"));
    setHudRole(m_summary, QStringLiteral("muted"));
    texts->addWidget(m_title);
    texts->addWidget(m_summary);
    row->addLayout(texts, 1);
    col->addWidget(m_head);
    m_body->setObjectName(QStringLiteral("helpTopicBody"));
    m_bodyLayout->setContentsMargins(14, 0, 14, 10);
    m_bodyLayout->setSpacing(4);
    col->addWidget(m_body);
    // The connection below only passes on later changes, so the starting state has to be set here.
    m_body->setVisible(expanded);
    connect(m_head, &ExpandHead::toggled, m_body, &QWidget::setVisible);
    // The headings follow the language; the topic's own texts are shown as they came.
    connect(&appLang(), &AppLang::changed, this, &MivoHelpTopic::drawBody);
}

bool MivoHelpTopic::isExpanded() const {
    return m_head->isExpanded();
}

void MivoHelpTopic::draw(const HelpTopic &topic) {
    m_topic = topic;
    // A topic without an icon of its own gets the blue book.
    m_icon->setText(topic.icon.isEmpty() ? QStringLiteral("📘") : topic.icon);
    m_title->setText(topic.title);
    m_summary->setFullText(topic.summary);
    // An empty summary is hidden, so that it takes no line and no spacing under the title.
    m_summary->setVisible(!m_summary->fullText().isEmpty());
    m_head->setAccessibleName(topic.title);
    setAccessibleName(topic.title);
    drawBody();
}

void MivoHelpTopic::drawBody() {
    // takeAt hands over the item, and deleting a layout item does not delete its widget, so both
    // are deleted. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_topic.purpose.isEmpty()) {
        QLabel *label = plainLabel(QStringLiteral("helpTopicPurpose"));
        label->setText(m_topic.purpose);
        m_bodyLayout->addWidget(label);
    }
    // The headings are translated on each rebuild, and the steps alone are numbered because their
    // order matters.
    addList(mt(QStringLiteral("Steps")), m_topic.steps, true);
    addList(mt(QStringLiteral("How it works")), m_topic.flow, false);
    addList(mt(QStringLiteral("Tips")), m_topic.tips, false);
}

// A heading and its lines; nothing at all for an empty list.
void MivoHelpTopic::addList(const QString &heading, const QStringList &items, bool numbered) {
    if (items.isEmpty())
        return;
    QLabel *head = textLabel(QStringLiteral("helpTopicHeading"), TextSize::Body, 700);
    head->setText(heading);
    m_bodyLayout->addWidget(head);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QLabel *line = plainLabel(QStringLiteral("helpTopicLine"));
        // The index starts at 0 and the numbers at 1, so the first step reads "1. " before its
        // text; unnumbered lines get a bullet.
        line->setText((numbered ? QString::number(i + 1) + QStringLiteral(". ") : QStringLiteral("• ")) +
                      items[i]);
        m_bodyLayout->addWidget(line);
    }
}
