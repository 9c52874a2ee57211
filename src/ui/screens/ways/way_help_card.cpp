#include "ui/screens/ways/way_help_card.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/widgets/plain_label.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

struct HelpRow {
    QString example;
    QString meaning;
};

// The six kinds of line, in the current language.
std::array<HelpRow, 6> helpRows() {
    return {{
        {QStringLiteral("## ") + t(QStringLiteral("Stage name")),
         t(QStringLiteral("a big stage of the work"))},
        {QStringLiteral("-30 | ") + t(QStringLiteral("Task")) + QStringLiteral(" | ") +
             t(QStringLiteral("Who")) + QStringLiteral(" | /link"),
         t(QStringLiteral("a task: days before (-) or after (+) the main day, what, who, and (optional) a "
                          "KELDRA page that does it"))},
        {QStringLiteral("== ") + t(QStringLiteral("Function")) + QStringLiteral(" | 0 | 19:00"),
         t(QStringLiteral("a function: its day and time"))},
        {QStringLiteral("- ") + t(QStringLiteral("a rite")),
         t(QStringLiteral("the rites of that function, in order"))},
        {QStringLiteral("samagri: ") + t(QStringLiteral("item")) + QStringLiteral(" (qty); ") +
             t(QStringLiteral("item")),
         t(QStringLiteral("things to get for that function"))},
        {QStringLiteral("$ ") + t(QStringLiteral("Budget head")) + QStringLiteral(" | 25"),
         t(QStringLiteral("share of the budget in %"))},
    }};
}

// The example in gold monospace, then " — " and the meaning; both escaped, as the row is rich text.
QString rowHtml(const HelpRow &row) {
    const QString mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QStringLiteral("<span style=\"font-family:'%1'; color:%2;\">%3</span> — %4")
        .arg(mono.toHtmlEscaped(), colors::gold.name(), row.example.toHtmlEscaped(),
             row.meaning.toHtmlEscaped());
}

} // namespace

WayHelpCard::WayHelpCard(QWidget *parent)
    : SectionCard(QString(), new QWidget, {}, parent) {
    setObjectName(QStringLiteral("wayHelp"));
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (std::size_t i = 0; i < helpRows().size(); ++i) {
        QLabel *row = plainLabel(QStringLiteral("wayHelpRow"));
        row->setTextFormat(Qt::RichText);
        column->addWidget(row);
        m_rows << row;
    }
    onLanguage(this, [this] { drawTexts(); });
}

void WayHelpCard::drawTexts() {
    setTitle(QStringLiteral("✍️ ") + t(QStringLiteral("How to write a way")));
    const std::array<HelpRow, 6> rows = helpRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_rows[qsizetype(i)]->setText(rowHtml(rows[i]));
        m_rows[qsizetype(i)]->setAccessibleName(rows[i].example + QStringLiteral(" — ") + rows[i].meaning);
    }
}
