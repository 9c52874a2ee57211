/*
 * Draws one requirement as a tappable text with a muted line of details, and opens a form to
 * change it. New data comes in through update(), which stores it in the base class and then calls
 * render(); a language change calls render() alone, on the data already held. A tap goes to
 * change(), which reads the occasion's functions at that moment, fills the form from the line and
 * leaves asking and posting to askThenPost().
 */
#include "ui/screens/occasion/arrange_line.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_function.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/measured_label.h"
#include "ui/widgets/tap_area.h"

#include <QVBoxLayout>

#include <set>

namespace {
const QString itemPath = QStringLiteral("item");
}

// The value of each choice is the untranslated name and the label its translation. Repeats are
// dropped by the untranslated name: Haldi, Sangeet, Haldi gives "All functions", Haldi, Sangeet.
Fields functionChoices(const Occ &occ) {
    Fields choices{{QString(), t(QStringLiteral("All functions"))}};
    std::set<QString> seen;
    for (const Function &function : readFunctions(occ.doc()))
        if (seen.insert(function.name).second)
            choices.emplace_back(function.name, t(function.name));
    return choices;
}

ArrangeLine::ArrangeLine(const OccasionRef &ref, const ItemLine &line, QWidget *parent)
    : ChecklistLine(ref, line, QStringLiteral("arrange"), QStringLiteral("arrange"), parent)
    , m_body(new TapArea(this)) {
    m_body->setObjectName(QStringLiteral("arrangeChange"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    m_text = new MeasuredLabel(m_body);
    m_text->setObjectName(QStringLiteral("arrangeText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_details = mutedLabel(QStringLiteral("arrangeDetails"), TextSize::Caption, m_body);
    for (QLabel *label : {m_text, m_details}) {
        // Lets presses on the words fall through to the tap area beneath, which would otherwise
        // not receive them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    setBody(m_body);
    connect(m_body, &TapArea::clicked, this, &ArrangeLine::change);
    onLanguage(this, [this] { render(); });
}

void ArrangeLine::update(const OccasionRef &ref, const ItemLine &line) {
    // Must come before render(), which reads everything through line().
    take(ref, line);
    render();
}

// The dash is there even without a quantity: item Chairs with 50 reads "Chairs — 50" in English,
// and without one "Chairs — ".
QString ArrangeLine::shownText() const {
    return t(line().item) + QStringLiteral(" — ") + line().qty.value_or(QString());
}

// Only the parts that are set appear, so a line with neither a person nor a function gives empty
// text.
QString ArrangeLine::shownDetails() const {
    QStringList parts;
    if (line().who)
        parts << QStringLiteral("👤 ") + t(*line().who);
    if (line().function)
        parts << QStringLiteral("🪔 ") + t(*line().function);
    return parts.join(QStringLiteral("  "));
}

void ArrangeLine::render() {
    const QString text = shownText();
    renderTick();
    showText(m_text, text, line().got);
    const QString details = shownDetails();
    m_details->setText(details);
    // The labels are separate widgets inside the tap area, so the area itself carries the action
    // and the text for screen readers.
    m_body->setAccessibleName(t(QStringLiteral("Change")) + QStringLiteral(": ") + text);
    m_body->setAccessibleDescription(details);
}

// The store may be gone or may not hold the occasion; the form still opens then, with "All
// functions" as the only function to choose.
void ArrangeLine::change() {
    EventsStore *store = occasion().store();
    const json::object *doc = store ? store->occasion(occasion().id()) : nullptr;
    Fields functions{{QString(), t(QStringLiteral("All functions"))}};
    if (doc)
        functions = functionChoices(Occ(*doc, occasion().id(), store));
    // A line of no function, or of a function that is gone, starts on "All functions".
    Fields initial{{QStringLiteral("item"), line().item},
                   {QStringLiteral("qty"), line().qty.value_or(QString())},
                   {QStringLiteral("who"), line().who.value_or(QString())},
                   {QStringLiteral("function"), line().function.value_or(QString())}};
    std::vector<FieldSpec> fields{
        {.key = QStringLiteral("item"), .label = t(QStringLiteral("What is needed")), .required = true},
        {.key = QStringLiteral("qty"), .label = t(QStringLiteral("How many"))},
        {.key = QStringLiteral("who"),
         .label = t(QStringLiteral("Who arranges")),
         .suggest = occasion().sug("who")},
        {.key = QStringLiteral("function"),
         .label = t(QStringLiteral("For which function")),
         .required = true,
         .options = std::move(functions)}};
    Fields head = act(QStringLiteral("edit"));
    askThenPost(this, occasion(), t(QStringLiteral("Change")), std::move(fields), std::move(initial),
                itemPath, std::move(head));
}
