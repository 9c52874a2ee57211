#include "ui/screens/occasion/arrange_line.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/measured_label.h"
#include "ui/widgets/tap_area.h"
#include "ui/widgets/tick_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <set>

namespace {
const QString itemPath = QStringLiteral("item");
}

Fields functionChoices(const Occ &occ) {
    Fields choices{{QString(), t(QStringLiteral("All functions"))}};
    std::set<QString> seen;
    for (const json::object *function : occ.funcs()) {
        try {
            const QString name = str(*function, "name");
            if (seen.insert(name).second)
                choices.emplace_back(name, t(name));
        } catch (const DocError &) {
        }
    }
    return choices;
}

ArrangeLine::ArrangeLine(const Occ &occ, const json::object &item, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_line(read(item)) {
    setObjectName(QStringLiteral("arrangeLine_") + QString::number(m_line.id));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    m_tick = makeTick(QStringLiteral("arrangeTick"));
    row->addWidget(m_tick, 0, Qt::AlignVCenter);

    m_body = new TapArea(this);
    m_body->setObjectName(QStringLiteral("arrangeChange"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    m_text = new MeasuredLabel(m_body);
    m_text->setObjectName(QStringLiteral("arrangeText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_details = mutedLabel(QStringLiteral("arrangeDetails"), 12, m_body);
    for (QLabel *label : {m_text, m_details}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    row->addWidget(m_body, 1);

    m_delete = closeButton(QStringLiteral("arrangeDelete"), this);
    row->addWidget(m_delete, 0, Qt::AlignVCenter);

    connect(m_tick, &TickBox::clicked, this,
            [this] { occasion().post(this, itemPath, act(QStringLiteral("toggle"))); });
    connect(m_body, &TapArea::clicked, this, &ArrangeLine::change);
    connect(m_delete, &GlyphButton::clicked, this, [this] {
        m_delete->setEnabled(false); // once: the line goes with the next copy of the occasion
        occasion().post(this, itemPath, act(QStringLiteral("delete")));
    });
    onLanguage(this, [this] { render(); });
}

void ArrangeLine::update(const Occ &occ, const json::object &item) {
    m_line = read(item);
    setOccasion(occ);
    m_delete->setEnabled(true);
    render();
}

ArrangeLine::Line ArrangeLine::read(const json::object &row) {
    Line line;
    line.id = intOf(row, "id");
    line.item = str(row, "item");
    line.qty = textOrNone(row, "qty");
    line.got = isTrue(row, "got");
    line.who = optStr(row, "who");
    line.function = optStr(row, "function");
    return line;
}

QString ArrangeLine::shownText() const {
    return t(m_line.item) + QStringLiteral(" — ") + m_line.qty.value_or(QString());
}

QString ArrangeLine::shownDetails() const {
    QStringList parts;
    if (m_line.who)
        parts << QStringLiteral("👤 ") + t(*m_line.who);
    if (m_line.function)
        parts << QStringLiteral("🪔 ") + t(*m_line.function);
    return parts.join(QStringLiteral("  "));
}

void ArrangeLine::render() {
    const QString text = shownText();
    m_tick->setValue(m_line.got);
    m_tick->setAccessibleName(text);
    m_text->setText(text);
    QFont font = hudFont(14);
    font.setStrikeOut(m_line.got);
    m_text->setFont(font);
    const QString details = shownDetails();
    m_details->setText(details);
    m_body->setAccessibleName(t(QStringLiteral("Change")) + QStringLiteral(": ") + text);
    m_body->setAccessibleDescription(details);
    m_delete->setLabel(t(QStringLiteral("Delete")) + QStringLiteral(": ") + text);
}

Fields ArrangeLine::act(const QString &name) const {
    return {{QStringLiteral("act"), name},
            {QStringLiteral("iid"), QString::number(m_line.id)},
            {QStringLiteral("back"), QStringLiteral("arrange")}};
}

void ArrangeLine::change() {
    EventsStore *store = occasion().store();
    const json::object *doc = store ? store->occasion(occasion().id()) : nullptr;
    Fields functions{{QString(), t(QStringLiteral("All functions"))}};
    if (doc) {
        try {
            functions = functionChoices(Occ(*doc, occasion().id(), store));
        } catch (const DocError &) {
        }
    }
    // A line of no function, or of a function that is gone, starts on "All functions".
    Fields initial{{QStringLiteral("item"), m_line.item},
                   {QStringLiteral("qty"), m_line.qty.value_or(QString())},
                   {QStringLiteral("who"), m_line.who.value_or(QString())},
                   {QStringLiteral("function"), m_line.function.value_or(QString())}};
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
