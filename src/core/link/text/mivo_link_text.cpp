/*
 * Finds the text to show in the current language in two steps: the link layer's table first, then
 * t for a language or an English text the table does not cover. Field labels, and descriptions
 * without a registry text of their own, go through the same lookup.
 */
#include "core/link/text/mivo_link_text.h"

#include "core/i18n/i18n.h"
#include "core/link/text/mivo_text_table.h"

#include <QHash>

namespace {

// Gives the position of a language code in mivoTextColumns, which is also its position in a table
// row; -1 when it has no column.
int columnOf(const QString &lang) {
    const auto &columns = mivoTextColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (lang == QLatin1String(columns[i]))
            return int(i);
    return -1;
}

} // namespace

QString mt(const QString &text) {
    const int column = columnOf(appLang().code());
    if (column >= 0) {
        const auto &table = mivoTextTable();
        // A row may be shorter than the column list; the size test sends such a text on to t.
        if (const auto it = table.constFind(text); it != table.constEnd() && column < it->size())
            return it->at(column);
    }
    return t(text);
}

QString mivoFieldName(const QString &key) {
    static const QHash<QString, QString> labels = {
        {QStringLiteral("name"), QStringLiteral("Name")},
        {QStringLiteral("dob"), QStringLiteral("Date of birth")},
        {QStringLiteral("mobile"), QStringLiteral("Mobile")},
        {QStringLiteral("business"), QStringLiteral("Business")},
        {QStringLiteral("vehicle"), QStringLiteral("Vehicle no.")},
        {QStringLiteral("plot_l"), QStringLiteral("Plot length (ft)")},
        {QStringLiteral("plot_b"), QStringLiteral("Plot breadth (ft)")},
        {QStringLiteral("bearing"), QStringLiteral("Bearing (°)")},
        {QStringLiteral("facing"), QStringLiteral("Facing")},
    };
    return mt(labels.value(key, key));
}

QString mivoAbout(const MivoApp &app) {
    const QString own = app.aboutT.value(appLang().code());
    return own.isEmpty() ? mt(app.about) : own;
}
