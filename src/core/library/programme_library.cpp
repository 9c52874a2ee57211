#include "core/library/programme_library.h"

#include "core/i18n/i18n.h"
#include "core/util/log.h"

namespace library {

Rows rows(const json::object &doc) {
    Rows out;
    try {
        for (const json::value &v : listOf(doc, "library"))
            if (v.is_object())
                out.push_back(&v.get_object());
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the library that does not read:" << e.what();
        out.clear();
    }
    return out;
}

QString query(const QString &typed) {
    return typed.trimmed().toLower();
}

Rows shown(const Rows &rows, const QString &query) {
    Rows out;
    for (const json::object *row : rows) {
        try {
            const QString name = str(*row, "name");
            if (query.isEmpty() || name.toLower().contains(query) || t(name).toLower().contains(query))
                out.push_back(row);
        } catch (const DocError &e) {
            qCDebug(lcDoc) << "left out a programme that does not read:" << e.what();
        }
    }
    return out;
}

QString textOf(const json::object *row) {
    if (!row)
        return kBlankProgramme;
    try {
        const std::optional<QString> text = optStr(*row, "text");
        return text ? *text : kBlankProgramme;
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "a programme's text does not read:" << e.what();
        return kBlankProgramme; // a text of the wrong type reads as none
    }
}

Fields form(const QString &act, const QString &text, const json::object *row) {
    const bool own = row && isTrue(*row, "own");
    return {{QStringLiteral("act"), act},
            {QStringLiteral("text"), text},
            {QStringLiteral("old"), own ? str(*row, "name") : QString()}};
}

} // namespace library
