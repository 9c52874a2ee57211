#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <vector>

// One section of the matrimony terms: its title over its lines, as the document writes them
// (they are translated where they are shown).
struct TermsSection {
    QString title;
    QStringList lines;
    bool operator==(const TermsSection &) const = default;
};

// The sections of a list of [title, list of lines]: a section that is not a non-empty list is
// left out, and one whose lines are not a list has none. A missing list or one of the wrong type
// has no sections; nothing throws.
std::vector<TermsSection> readTermsSections(const json::value *list);
