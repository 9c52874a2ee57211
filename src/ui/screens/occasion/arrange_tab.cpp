/*
 * Shows an occasion's requirements as one card per category, with a button that has the list
 * worked out and another that adds a single line. Each draw() replaces the remembered occasion,
 * the categories and the flag for whether there are lines, then updates the cards and the buttons.
 * The button handlers and the language handler work later from that remembered state, so draw()
 * has to come before the buttons can act on an occasion. Both buttons post their request through
 * helpers, and neither changes the cards itself.
 */
#include "ui/screens/occasion/arrange_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/arrange_section.h"
#include "core/occ/occ.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString itemPath = QStringLiteral("item");

} // namespace

ArrangeTab::ArrangeTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(
          ScrollColumn::fill(this, QStringLiteral("arrangeScroll"), ScrollColumn::Backdrop::None)->column())
    , m_cards(m_column, 2) {
    setObjectName(QStringLiteral("arrangeTab"));
    QWidget *content = m_column->parentWidget();
    QLabel *intro = mutedLabel(QStringLiteral("arrangeIntro"), TextSize::Small, content);
    liveText(intro,
             QStringLiteral("Everything the event needs — seating, food service, staff, stay and transport, "
                            "power, safety — worked out from your guests and functions. These are starting "
                            "estimates: change any number, and give each line to the person who will "
                            "arrange it."));
    m_column->addWidget(intro);
    // Created without a label, because the wording depends on whether there are lines; render()
    // sets it.
    m_make = pushButton(QStringLiteral("arrangeMake"), ButtonKind::Filled, QStringLiteral("calculate"), {},
                        content);
    m_column->addWidget(m_make, 0, Qt::AlignLeft);
    m_add = pushButton(QStringLiteral("arrangeAdd"), ButtonKind::Outlined, QStringLiteral("add"),
                       QStringLiteral("Add a requirement"), content);
    // Stays hidden until draw() finds at least one line.
    m_add->hide();
    m_column->addWidget(m_add, 0, Qt::AlignLeft);
    // Takes up the spare height so that the content stays at the top.
    m_column->addStretch(1);

    connect(m_make, &QPushButton::clicked, this,
            [this] { postWhileBusy(m_make, m_occasion, QStringLiteral("arrange/make"), {}); });
    connect(m_add, &QPushButton::clicked, this, [this] { addLine(); });
    onLanguage(this, [this] { render(); });
}

// Takes over the occasion's present state. The lines are looked up by category while the order of
// the cards comes from the list of categories.
void ArrangeTab::draw(const Occ &occ) {
    m_occasion = OccasionRef(occ);
    ArrangeSection section = readArrangeSection(occ);
    // Counts lines of any category, so this can be true even when no card is drawn.
    m_hasLines = !section.lines.empty();
    m_groups = std::move(section.categories);
    // The list of categories is the whole list: a line of a category it does not name shows in
    // no card (it still counts for the button's label).
    m_cards.begin();
    // as_const keeps the loop from detaching the shared list, which would copy it.
    for (const QString &cat : std::as_const(m_groups)) {
        const auto it = section.lines.find(cat);
        // A category without lines gets no card, though it remains a choice in the form that adds
        // a line.
        if (it == section.lines.end())
            continue;
        m_cards.take(cat, [this] { return new CategoryCard(m_column->parentWidget()); })
            ->draw(m_occasion, cat, it->second);
    }
    m_cards.finish();
    m_add->setVisible(m_hasLines);
    render();
}

// Kept apart from draw() so that a language change can renew the label without reading the
// occasion again.
void ArrangeTab::render() {
    m_make->setText(m_hasLines ? t(QStringLiteral("Work it out again (keeps what is arranged)"))
                               : t(QStringLiteral("Work it out from my guests and functions")));
}

// Asks for a new line and posts it. It stops without posting when the form fails to open, is
// cancelled, or the tab is no longer shown once the answer arrives.
QCoro::Task<void> ArrangeTab::addLine() {
    const QPointer<QWidget> guard(this);
    // A copy, because draw() may replace m_occasion while the form is open; the line goes to the
    // occasion the form was opened for.
    const OccasionRef occasion = m_occasion;
    // With no categories to choose from, the group is typed: the form always opens.
    FieldSpec group{.key = QStringLiteral("cat"), .label = t(QStringLiteral("Group")), .required = true};
    if (!m_groups.isEmpty()) {
        Fields choices;
        // The stored category name is the value and its translation only the label, so the posted
        // name is the same in every language.
        for (const QString &cat : std::as_const(m_groups))
            choices.emplace_back(cat, t(cat));
        group.options = std::move(choices);
    }
    std::vector<FieldSpec> fields{
        std::move(group),
        {.key = QStringLiteral("item"), .label = t(QStringLiteral("What is needed")), .required = true},
        {.key = QStringLiteral("qty"), .label = t(QStringLiteral("How many"))},
        {.key = QStringLiteral("who"),
         .label = t(QStringLiteral("Who arranges")),
         .suggest = occasion.sug("who")}};
    std::optional<Fields> answer;
    // An exception is logged and ends here, since the click handler that started this coroutine
    // does not wait for its result.
    try {
        answer = co_await formDialog(this, t(QStringLiteral("Add a requirement")), std::move(fields));
    } catch (...) {
        qCDebug(lcApp) << "the dialog failed to open:" << caughtText();
        co_return;
    }
    // The answer is tested together with the guard, because the tab may have been destroyed or
    // left during the wait.
    if (!answer || !stillShown(guard))
        co_return;
    Fields form{{QStringLiteral("act"), QStringLiteral("add")},
                {QStringLiteral("back"), QStringLiteral("arrange")}};
    // These keys must match those of the field specs above, since each value is looked up in the
    // answer by its key.
    for (const char *key : {"cat", "item", "qty", "who"})
        form.emplace_back(QString::fromLatin1(key), fieldValue(*answer, QString::fromLatin1(key)));
    occasion.post(this, itemPath, std::move(form));
}
