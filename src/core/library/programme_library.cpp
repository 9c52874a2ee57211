#include "core/library/programme_library.h"

#include "core/i18n/i18n.h"
#include "core/util/read_rows.h"

namespace library {

std::vector<Programme> programmes(const json::object &doc) {
    return readRows(objectsOf(&doc, "library"), readProgramme, "programme");
}

QString query(const QString &typed) {
    return typed.trimmed().toLower();
}

std::vector<Programme> shown(const std::vector<Programme> &programmes, const QString &query) {
    std::vector<Programme> out;
    for (const Programme &p : programmes)
        if (query.isEmpty() || p.name.toLower().contains(query) || t(p.name).toLower().contains(query))
            out.push_back(p);
    return out;
}

QString editorText(const Programme *programme) {
    return programme && programme->text ? *programme->text : kBlankProgramme;
}

Fields form(const QString &act, const QString &text, const Programme *programme) {
    const bool own = programme && programme->own;
    return {{QStringLiteral("act"), act},
            {QStringLiteral("text"), text},
            {QStringLiteral("old"), own ? programme->name : QString()}};
}

} // namespace library
