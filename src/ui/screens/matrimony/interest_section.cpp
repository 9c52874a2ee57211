/*
 * Draws a titled card of interest entries, making a row's widgets through a callback from the
 * caller. Each drawing runs between begin() and finish() on both the widgets and their versions,
 * and both must get the same key for an entry. The version stands in for the entry's content when
 * the row is compared.
 */
#include "ui/screens/matrimony/interest_section.h"

#include "ui/theme/colors.h"
#include "ui/widgets/divider.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QVBoxLayout *bodyColumn(SectionCard *card) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    card->setChild(body);
    return column;
}

} // namespace

// The initialisers run in the order of the member declarations: the body column must exist before
// m_entries is built on it.
InterestSection::InterestSection(const QString &name, QWidget *parent)
    : SectionCard(QString(), nullptr, QString(), parent)
    , m_column(bodyColumn(this))
    , m_none(mutedLabel(name + QStringLiteral("None"), TextSize::Title))
    , m_entries(m_column) {
    setObjectName(name);
    m_column->addWidget(m_none);
}

void InterestSection::draw(const QString &title, const std::vector<InterestEntry> &entries,
                           const QString &emptyText, const DrawEntry &drawEntry) {
    setTitle(title);
    m_entries.begin();
    m_versions.begin();
    for (size_t i = 0; i < entries.size(); ++i) {
        const InterestEntry &entry = entries[i];
        // An entry without an interest id is keyed by its position, so the third one gets "#2".
        const QString key = entry.iid.isEmpty() ? QStringLiteral("#") + QString::number(i) : entry.iid;
        m_entries.draw(key, json::value(m_versions.of(key, entry)), [&]() -> QWidget * {
            auto box = std::make_unique<QWidget>();
            auto *column = new QVBoxLayout(box.get());
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            auto *inner = new QVBoxLayout;
            inner->setSpacing(6);
            drawEntry(inner, entry);
            column->addLayout(inner);
            column->addWidget(new Divider);
            return box.release();
        });
    }
    m_entries.finish();
    m_versions.finish();
    m_none->setText(emptyText);
    m_none->setVisible(entries.empty());
}
