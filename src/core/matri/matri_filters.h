#pragma once

#include "core/api/api.h"

#include <QString>

#include <array>
#include <optional>

// The search filters of the matrimony home: an ordered map holding only the filters that are set.
// The sheet edits a FilterForm; its filters() replace the page's map.
struct FilterForm {
    // The text filters, in the order they are sent.
    static constexpr std::array<const char *, 7> kTextKeys = {"age_min", "age_max",   "religion", "community",
                                                              "place",   "education", "q"};
    // The choices, in the order they are sent.
    static constexpr std::array<const char *, 3> kChoiceKeys = {"gender", "marital", "diet"};
    // The ticks, in the order they are sent; a tick that is on sends "1".
    static constexpr std::array<const char *, 4> kTickKeys = {"verified", "clean", "health_open",
                                                              "health_declared"};

    std::array<QString, kTextKeys.size()> texts;
    std::array<QString, kChoiceKeys.size()> choices;
    std::array<bool, kTickKeys.size()> ticks{};

    // The form showing the filters in force.
    static FilterForm from(const Fields &filters);
    // Everything empty and off.
    void clear() { *this = FilterForm(); }
    // The filters that are set: texts trimmed (blank ones left out), the choices that are not
    // empty, then "1" for each tick that is on.
    Fields filters() const;
};

// The query of a matrimony read: the filters in their order, then "as" with the acting profile.
Fields matriQuery(const Fields &filters, std::optional<qint64> acting);
