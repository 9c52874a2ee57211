#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QRegularExpression>

#include <memory>

namespace standin {

namespace {

QString textAt(const json::object &o, std::string_view key) {
    const auto *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
}

json::array topics() {
    const json::value doc = fixture(QStringLiteral("help.json"));
    if (doc.is_object())
        if (const auto *list = doc.get_object().if_contains("topics"); list && list->is_array())
            return list->get_array();
    return {};
}

// How many words of the question a topic's title, summary and tags hold.
int score(const json::object &topic, const QStringList &words) {
    QString text = textAt(topic, "title") + QLatin1Char(' ') + textAt(topic, "summary");
    if (const auto *tags = topic.if_contains("tags"); tags && tags->is_array())
        for (const json::value &tag : tags->get_array())
            if (tag.is_string())
                text += QLatin1Char(' ') + QString::fromStdString(std::string(tag.get_string()));
    text = text.toLower();
    int n = 0;
    for (const QString &word : words)
        n += word.size() > 2 && text.contains(word) ? 1 : 0;
    return n;
}

// A short answer naming the best topic, with the topics that hold the question's words.
Reply answer(const json::object &body) {
    const QString question = textAt(body, "question").trimmed();
    if (question.isEmpty())
        return Reply::error(400, QStringLiteral("Please write a question."));
    static const QRegularExpression nonWord(QStringLiteral("\\W+"));
    const QStringList words = question.toLower().split(nonWord, Qt::SkipEmptyParts);
    json::array sources;
    const json::array all = topics();
    for (const json::value &topic : all)
        if (topic.is_object() && score(topic.get_object(), words) > 0)
            sources.push_back(topic);
    if (sources.size() > 2)
        sources.resize(2);
    QString text = QStringLiteral("I could not find that in the help. Please contact support.");
    if (!sources.empty()) {
        const json::object &best = sources.front().get_object();
        text = QStringLiteral("**%1**: %2").arg(textAt(best, "title"), textAt(best, "purpose"));
    }
    return Reply::json(json::object{{"answer", text.toStdString()}, {"sources", sources}});
}

} // namespace

void installHelpRoutes(Service &s) {
    auto nextTicket = std::make_shared<qint64>(1001);
    s.route("GET", QStringLiteral("/api/v1/help/app/events"), [](const Request &, const auto &) {
        return Reply::json(json::object{{"topics", topics()}});
    });
    s.route("POST", QStringLiteral("/api/v1/help/ask"), [](const Request &req, const auto &) {
        const std::optional<json::object> body = req.jsonBody();
        return body ? answer(*body) : Reply::error(400, QStringLiteral("Expected a JSON body."));
    });
    s.route("POST", QStringLiteral("/api/v1/help/ticket"), [nextTicket](const Request &req, const auto &) {
        const std::optional<json::object> body = req.jsonBody();
        if (!body || textAt(*body, "contact").trimmed().isEmpty() ||
            textAt(*body, "message").trimmed().isEmpty())
            return Reply::json(json::object{{"ok", false}, {"error", "A message and a contact are needed."}},
                               400);
        return Reply::json(json::object{{"ok", true}, {"ticket_id", (*nextTicket)++}});
    });
}

} // namespace standin
