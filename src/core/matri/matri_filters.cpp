#include "core/matri/matri_filters.h"

FilterForm FilterForm::from(const Fields &filters) {
    FilterForm form;
    for (size_t i = 0; i < kTextKeys.size(); ++i)
        form.texts[i] = fieldValue(filters, QLatin1String(kTextKeys[i]));
    for (size_t i = 0; i < kChoiceKeys.size(); ++i)
        form.choices[i] = fieldValue(filters, QLatin1String(kChoiceKeys[i]));
    for (size_t i = 0; i < kTickKeys.size(); ++i)
        form.ticks[i] = fieldValue(filters, QLatin1String(kTickKeys[i])) == QLatin1String("1");
    return form;
}

Fields FilterForm::filters() const {
    Fields out;
    for (size_t i = 0; i < kTextKeys.size(); ++i)
        if (const QString text = texts[i].trimmed(); !text.isEmpty())
            out.emplace_back(QLatin1String(kTextKeys[i]), text);
    for (size_t i = 0; i < kChoiceKeys.size(); ++i)
        if (!choices[i].isEmpty())
            out.emplace_back(QLatin1String(kChoiceKeys[i]), choices[i]);
    for (size_t i = 0; i < kTickKeys.size(); ++i)
        if (ticks[i])
            out.emplace_back(QLatin1String(kTickKeys[i]), QStringLiteral("1"));
    return out;
}

Fields matriQuery(const Fields &filters, std::optional<qint64> acting) {
    Fields query = filters;
    if (acting)
        query.emplace_back(QStringLiteral("as"), QString::number(*acting));
    return query;
}
