#pragma once

#include "core/library/programme.h"
#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The template a new occasion starts from: the way, its variants, good days, sizes and the
// programmes of the library that can be added.
struct PlanTemplate {
    struct Choice {
        QString key;
        QString label;
        bool operator==(const Choice &) const = default;
    };
    struct GoodDay {
        QString date;
        QString score;
        bool operator==(const GoodDay &) const = default;
    };
    struct Size {
        QString key;
        QString label;
        QString guests;
        QString budget;          // as it comes, for the budget field
        double budgetAmount = 0; // for the chip
        bool operator==(const Size &) const = default;
    };

    QString section, emoji, name, about, nTasks;
    qsizetype nFunctions = 0;
    QStringList tips;
    std::optional<QString> variant; // never empty
    std::optional<QString> fixed, start;
    std::vector<Choice> variants;
    std::vector<GoodDay> good;
    std::vector<Size> sizes;
    std::vector<Programme> extra;
    bool operator==(const PlanTemplate &) const = default;
};

// Reads a template document; throws DocError when its way does not read. A row of a list that
// does not read is left out.
PlanTemplate readPlanTemplate(const json::object &doc);
