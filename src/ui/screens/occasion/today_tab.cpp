/*
 * Draws the summary of an occasion as a column of cards: late, near and later tasks, next
 * functions, money, helper tools and tips. The constructor builds the cards once and retitle()
 * gives them their fixed texts; draw() then fills them from the document, each group inside part()
 * so that one that does not read does not stop the rest. Labels and chips are reused by position
 * from one draw to the next. The tab keeps a reference to the occasion, not its document, so on a
 * change of language redraw() fetches the document from the store again.
 */
#include "ui/screens/occasion/today_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/money_section.h"
#include "core/occ/next_up.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_function.h"
#include "core/occ/task.h"
#include "core/util/format.h"
#include "core/util/log.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/task_list.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/text_labels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

QVBoxLayout *column(QWidget *parent, int spacing) {
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Keeps `count` labels made by `make` at the end of the layout.
void keepLabels(QList<QLabel *> &labels, QVBoxLayout *layout, qsizetype count,
                const std::function<QLabel *()> &make) {
    // Deleting a label also takes it out of its layout. Labels carry no identity: the caller
    // writes every text again afterwards, so it does not matter which ones go.
    while (labels.size() > count)
        delete labels.takeLast();
    while (labels.size() < count) {
        QLabel *label = make();
        // Adding comes before showing, because the layout gives the label its parent and a label
        // shown without one would open as a window. The explicit show is for labels added while
        // the tab is already on screen, where a new child is not visible at once.
        layout->addWidget(label);
        label->show();
        labels.append(label);
    }
}

// Runs one part of a drawing; a part whose values are of the wrong type hides its card.
void part(SectionCard *card, const std::function<void()> &draw) {
    // Only DocError is caught; any other exception goes on to the caller. A card hidden here comes
    // back with the next draw that reads, because each drawing sets the visibility of its card
    // again.
    try {
        draw();
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out a part of the Today tab that does not read:" << e.what();
        card->hide();
    }
}

} // namespace

TodayTab::TodayTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(
          ScrollColumn::fill(this, QStringLiteral("todayScroll"), ScrollColumn::Backdrop::None)->column()) {
    setObjectName(QStringLiteral("todayTab"));
    m_column->setSpacing(14);

    // The order of the card() calls from here on is the order on screen, since each one appends to
    // the column.
    m_late = new TaskList;
    m_lateCard = card(QStringLiteral("todayLate"), m_late);

    auto *soon = new QWidget;
    QVBoxLayout *soonColumn = column(soon, 4);
    m_soon = new TaskList;
    m_nothingSoon = mutedLabel(QStringLiteral("todayNothingSoon"));
    soonColumn->addWidget(m_soon);
    soonColumn->addWidget(m_nothingSoon);
    m_soonCard = card(QStringLiteral("todaySoon"), soon);

    m_later = new TaskList;
    m_laterCard = card(QStringLiteral("todayLater"), m_later);

    auto *functions = new QWidget;
    m_functions = column(functions, 6);
    m_functionsCard = card(QStringLiteral("todayFunctions"), functions);

    auto *money = new QWidget;
    auto *grid = new QGridLayout(money);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    // The row numbers tie three places together: these labels, the names in retitle() and the
    // figures in drawMoney() must keep the same order and count.
    for (int i = 0; i < 4; ++i) {
        QLabel *label = plainLabel({}, money);
        QLabel *figure = plainLabel({}, money);
        figure->setObjectName(QStringLiteral("todayAmount"));
        figure->setFont(textFont(TextSize::Body, 700));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(figure);
        grid->addWidget(label, i, 0);
        grid->addWidget(figure, i, 1);
        m_moneyLabels.append(label);
        m_moneyAmounts.append(figure);
    }
    m_moneyCard = card(QStringLiteral("todayMoney"), money);

    auto *helpers = new QWidget;
    m_helpers = new FlowLayout(helpers, 8, 8);
    m_helpersCard = card(QStringLiteral("todayHelpers"), helpers);

    auto *tips = new QWidget;
    m_tips = column(tips, 6);
    m_tipsCard = card(QStringLiteral("todayTips"), tips);

    // Takes up the spare height so that the cards stay together at the top.
    m_column->addStretch(1);
    // Needs every card and money label made above, as it sets a text on each of them.
    retitle();
    connect(&appLang(), &AppLang::changed, this, &TodayTab::redraw);
}

TodayTab::~TodayTab() = default;

SectionCard *TodayTab::card(const QString &objectName, QWidget *child) {
    auto *section = new SectionCard(QString(), child);
    section->setObjectName(objectName);
    m_column->addWidget(section);
    return section;
}

void TodayTab::retitle() {
    m_lateCard->setTitle(QStringLiteral("⚠️ ") + t(QStringLiteral("Late — do these first")));
    m_soonCard->setTitle(QStringLiteral("📍 ") + t(QStringLiteral("This week")));
    m_laterCard->setTitle(QStringLiteral("⏭️ ") + t(QStringLiteral("Coming next")));
    m_functionsCard->setTitle(QStringLiteral("🪔 ") + t(QStringLiteral("Next functions")));
    m_moneyCard->setTitle(QStringLiteral("💰 ") + t(QStringLiteral("Money")));
    m_helpersCard->setTitle(QStringLiteral("🧰 ") + t(QStringLiteral("Helpers in KELDRA")));
    m_tipsCard->setTitle(QStringLiteral("💡 ") + t(QStringLiteral("Good to know")));
    m_nothingSoon->setText(t(QStringLiteral("Nothing due this week.")));
    const char *labels[] = {N_("Budget"), N_("Paid"), N_("Still to pay"), N_("Left in budget")};
    for (int i = 0; i < 4; ++i)
        m_moneyLabels[i]->setText(t(QString::fromLatin1(labels[i])));
}

void TodayTab::draw(const Occ &occ) {
    // Kept before anything is drawn, so that redraw() can find the document again.
    m_occasion = OccasionRef(occ);
    m_drawn = true;
    part(m_lateCard, [&] { drawTasks(occ); });
    part(m_functionsCard, [&] { drawFunctions(occ); });
    part(m_moneyCard, [&] { drawMoney(occ); });
    part(m_helpersCard, [&] { drawHelpers(occ); });
    part(m_tipsCard, [&] { drawTips(occ); });
}

// The fixed texts change even when nothing has been drawn yet. The rest needs a store that still
// has the occasion; without it the cards keep what they show.
void TodayTab::redraw() {
    retitle();
    EventsStore *store = m_occasion.store();
    if (!m_drawn || !store)
        return;
    if (const json::object *doc = store->occasion(m_occasion.id()))
        draw(Occ(*doc, m_occasion.id(), store));
}

void TodayTab::drawTasks(const Occ &occ) {
    const NextUp next = readNextUp(occ.doc());
    const OccasionRef occasion(occ);
    // All three lists are read before a widget is touched, so an error while reading leaves none
    // of them half drawn.
    const std::vector<Task> late = readTasks(occ, next.late);
    const std::vector<Task> soon = readTasks(occ, next.soon);
    const std::vector<Task> later = readTasks(occ, next.later);
    m_late->draw(occasion, late);
    m_lateCard->setVisible(!late.empty());
    m_soon->draw(occasion, soon);
    m_soon->setVisible(!soon.empty());
    m_nothingSoon->setVisible(soon.empty());
    // Shown even with no tasks, unlike the late and later cards: an empty week is told in words
    // instead of leaving a gap.
    m_soonCard->show();
    m_later->draw(occasion, later);
    m_laterCard->setVisible(!later.empty());
}

void TodayTab::drawFunctions(const Occ &occ) {
    QStringList lines;
    // A function without a day or a time still gets its line, with an empty string in that place.
    for (const Function &f : upcomingFunctions(readFunctions(occ.doc()), occ.today(), 3))
        lines << t(f.name) + QStringLiteral(" — ") + dmy(f.onDate.value_or(QString())) + QLatin1Char(' ') +
                     f.atTime.value_or(QString());
    keepLabels(m_functionLines, m_functions, lines.size(), [] {
        QLabel *label = plainLabel();
        label->setObjectName(QStringLiteral("todayFunction"));
        return label;
    });
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_functionLines[i]->setText(lines[i]);
    m_functionsCard->setVisible(!lines.empty());
}

void TodayTab::drawMoney(const Occ &occ) {
    const std::optional<MoneyTotals> money = readMoneyTotals(occ.doc());
    // Without totals the early return leaves the old amounts in the labels, which is harmless
    // while their card is hidden.
    m_moneyCard->setVisible(money.has_value());
    if (!money)
        return;
    const double figures[] = {money->planned, money->paid, money->due, money->left};
    for (int i = 0; i < 4; ++i)
        m_moneyAmounts[i]->setText(inr(figures[i]));
}

// Chips are matched to tools by position, so after the count is made equal each chip gets its text
// and path anew.
void TodayTab::drawHelpers(const Occ &occ) {
    const std::vector<Tool> tools = occ.tools();
    while (m_chips.size() > qsizetype(tools.size()))
        delete m_chips.takeLast();
    while (m_chips.size() < qsizetype(tools.size())) {
        QPushButton *chip =
            chipButton(QStringLiteral("todayTool"), ChipKind::Action, {}, m_helpers->parentWidget());
        chip->setCursor(Qt::PointingHandCursor);
        // Connected once per chip. The path is read from the property at the time of the click, so
        // a chip that now stands for another tool opens that tool's page, and a path that gives no
        // page address opens nothing. With the chip as context the connection ends when the chip
        // is deleted.
        connect(chip, &QPushButton::clicked, chip, [chip] {
            if (const std::optional<QString> url = Occ::pageUrl(chip->property("path").toString()))
                openUrl(*url);
        });
        m_helpers->addWidget(chip);
        chip->show();
        m_chips.append(chip);
    }
    for (size_t i = 0; i < tools.size(); ++i) {
        m_chips[qsizetype(i)]->setText(tools[i].emoji + QLatin1Char(' ') + t(tools[i].label));
        m_chips[qsizetype(i)]->setProperty("path", tools[i].path);
    }
    // Needed although nothing here hides the card: part() may have hidden it after an earlier
    // document that did not read.
    m_helpersCard->show();
}

void TodayTab::drawTips(const Occ &occ) {
    const QStringList tips = occ.tips();
    // The labels are made without text, so the loop below fills kept and new ones in the same way,
    // in the present language.
    keepLabels(m_tipLines, m_tips, tips.size(),
               [] { return textLabel(QStringLiteral("todayTip"), TextSize::Small); });
    for (qsizetype i = 0; i < tips.size(); ++i)
        m_tipLines[i]->setText(QStringLiteral("• ") + t(tips[i]));
    m_tipsCard->setVisible(!tips.empty());
}
