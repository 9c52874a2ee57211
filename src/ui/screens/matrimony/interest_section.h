#pragma once

#include "core/matri/interest_entry.h"
#include "ui/screens/matrimony/part_column.h"
#include "ui/screens/matrimony/record_versions.h"
#include "ui/widgets/section_card.h"

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

// A section of interest entries on the Interests tab, updated in place: an entry is keyed by its
// interest id and made again only when it changed; the empty text shows when there is none.
class InterestSection : public SectionCard {
    Q_OBJECT
public:
    // Draws one entry into its column.
    using DrawEntry = std::function<void(QVBoxLayout *, const InterestEntry &)>;

    // name: the object name of the section; its empty text is name + "None".
    explicit InterestSection(const QString &name, QWidget *parent = nullptr);

    // Entries are made anew when they change.
    void draw(const QString &title, const std::vector<InterestEntry> &entries, const QString &emptyText,
              const DrawEntry &drawEntry);
    // The next drawing makes every entry anew (the language changed).
    void forget() { m_entries.forget(); }

private:
    QVBoxLayout *m_column;
    QLabel *m_none;
    PartColumn m_entries;
    RecordVersions<InterestEntry> m_versions; // an entry is drawn again when it changed
};
