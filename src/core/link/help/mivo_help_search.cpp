#include "core/link/help/mivo_help_search.h"

#include "core/util/data.h"
#include "core/util/log.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The text of a field, or nothing when it does not read.
QString textOr(const json::object &topic, std::string_view key) {
    try {
        return str(topic, key);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "a help topic's field does not read:" << e.what();
        return {};
    }
}

QStringList textsOr(const json::object &topic, std::string_view key) {
    try {
        return textsOf(topic, key);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "a help topic's list does not read:" << e.what();
        return {};
    }
}

} // namespace

QString mivoHelpSearchText(const json::object &topic) {
    QStringList parts{textOr(topic, "title"), textOr(topic, "summary"), textOr(topic, "purpose")};
    parts += textsOr(topic, "tags");
    parts += textsOr(topic, "steps");
    return parts.join(QLatin1Char(' ')).toLower();
}

std::vector<const json::object *> mivoHelpShown(const MivoHelpTopics &topics, const QString &query) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().split(blanks, Qt::SkipEmptyParts);
    std::vector<const json::object *> shown;
    for (const json::object &topic : topics) {
        const QString text = words.isEmpty() ? QString() : mivoHelpSearchText(topic);
        if (std::all_of(words.begin(), words.end(), [&text](const QString &w) { return text.contains(w); }))
            shown.push_back(&topic);
    }
    return shown;
}
