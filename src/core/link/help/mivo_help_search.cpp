#include "core/link/help/mivo_help_search.h"

#include "core/link/help/help_topic.h"

#include <QRegularExpression>
#include <QStringList>

QString mivoHelpSearchText(const json::object &topic) {
    const HelpTopic read = readHelpTopic(topic);
    QStringList parts{read.title, read.summary, read.purpose};
    parts += read.tags;
    parts += read.steps;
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
