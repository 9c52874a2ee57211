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

void CategoryCard::draw(const Occ &occ, const QString &category, const Rows &lines) {
    m_category = category;
    m_lines.draw(occ, lines, [this](const Occ &o, const json::object &line) {
        return new ArrangeLine(o, line, child());
    });
    m_count = int(lines.size());
    m_got = 0;
    for (const json::object *line : lines)
        m_got += isTrue(*line, "got");
    render();
}

void CategoryCard::render() {
    setTitle(t(m_category) + QStringLiteral(" (") + QString::number(m_got) + QLatin1Char('/') +
             QString::number(m_count) + QLatin1Char(')'));
}
