/*
 * Keeps one category's arrangement lines as rows in a card and counts them for its title. The
 * category and both counts are stored, so a language change can rebuild the title without the
 * lines.
 */
#include "ui/screens/occasion/category_card.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"

#include <QVBoxLayout>

CategoryCard::CategoryCard(QWidget *parent)
    : SectionCard(QString(), new QWidget, QString(), parent)
    , m_box(new QVBoxLayout(child()))
    , m_lines(m_box) {
    setObjectName(QStringLiteral("arrangeCategory"));
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    onLanguage(this, [this] { render(); });
}

void CategoryCard::draw(const OccasionRef &occasion, const QString &category,
                        const std::vector<ItemLine> &lines) {
    m_category = category;
    m_lines.draw(occasion, lines, [this](const OccasionRef &o, const ItemLine &line) {
        return new ArrangeLine(o, line, child());
    });
    m_count = int(lines.size());
    // The counts must be set before render(): 3 lines got out of 7 end the title with " (3/7)".
    m_got = gotCount(lines);
    render();
}

void CategoryCard::render() {
    setTitle(t(m_category) + QStringLiteral(" (") + QString::number(m_got) + QLatin1Char('/') +
             QString::number(m_count) + QLatin1Char(')'));
}
