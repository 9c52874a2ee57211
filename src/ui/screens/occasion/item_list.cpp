/*
 * Shows a checklist with a got/total heading above its lines and an add button below them. draw is
 * the entry point: it remembers the occasion and function for later posts, lets m_lines update the
 * line widgets, then refreshes the two counts the heading is made from. Adding an item goes
 * through a form and a post, and the counts here change only at the next draw.
 */
#include "ui/screens/occasion/item_list.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// m_lines is built from m_box, so m_box must stay declared before it in the class: members are
// initialised in declaration order.
ItemList::ItemList(QWidget *parent)
    : QWidget(parent)
    , m_heading(mutedLabel(QStringLiteral("samagriHeading"), TextSize::Small, this))
    , m_box(new QVBoxLayout)
    , m_lines(m_box)
    , m_add(textButton(QStringLiteral("samagriAdd"), QStringLiteral("add"),
                       QStringLiteral("Add an item (qty)"), this)) {
    setObjectName(QStringLiteral("samagriList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_heading);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    // Nests the box between the heading and the button, so however many lines it holds, the button
    // stays below them.
    column->addLayout(m_box);
    column->addWidget(m_add, 0, Qt::AlignLeft);
    connect(m_add, &QPushButton::clicked, this, &ItemList::addItem);
    onLanguage(this, [this] { render(); });
}

void ItemList::draw(const OccasionRef &occasion, const std::optional<QString> &functionName,
                    const std::vector<ItemLine> &items) {
    m_occasion = occasion;
    m_functionName = functionName;
    m_lines.draw(occasion, items, [this](const OccasionRef &o, const ItemLine &line) {
        return new SamagriLine(o, line, this);
    });
    m_count = int(items.size());
    m_got = gotCount(items);
    render();
}

// The counts are kept as members so a language change can rebuild the text without the items; 2
// got out of 5 gives "(2/5)" at the end.
void ItemList::render() {
    m_heading->setText(t(QStringLiteral("Samagri / things to get")) + QStringLiteral(" (") +
                       QString::number(m_got) + QLatin1Char('/') + QString::number(m_count) +
                       QLatin1Char(')'));
}

void ItemList::addItem() {
    // The list of no function sends the empty text as its function.
    Fields head{{QStringLiteral("act"), QStringLiteral("add")},
                {QStringLiteral("function"), m_functionName.value_or(QString())}};
    // Only the item is required; the quantity may be left empty. The act and the function travel
    // in head, so the form does not ask for them.
    askThenPost(this, m_occasion, t(QStringLiteral("Add an item (qty)")),
                {{.key = QStringLiteral("item"), .label = t(QStringLiteral("item")), .required = true},
                 {.key = QStringLiteral("qty"), .label = t(QStringLiteral("How many"))}},
                {}, QStringLiteral("item"), std::move(head));
}
