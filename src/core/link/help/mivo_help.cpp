#include "core/link/help/mivo_help.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/common/mivo_net.h"
#include "core/store/prefs.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto kTopicsLimit = 8s;
constexpr auto kPostLimit = 30s;
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

MivoHelpTopics objectsOf(const json::array &list) {
    MivoHelpTopics topics;
    for (const json::value &entry : list)
        if (entry.is_object())
            topics.push_back(entry.get_object());
    return topics;
}

} // namespace

MivoHelpTopics mivoHelpDecode(const QString &text) {
    const std::optional<json::value> doc = jsontext::parse(text.toUtf8());
    if (!doc)
        return {};
    if (doc->is_array())
        return objectsOf(doc->get_array());
    if (doc->is_object())
        if (const json::value *topics = doc->get_object().if_contains("topics"); topics && topics->is_array())
            return objectsOf(topics->get_array());
    return {};
}

MivoHelpTopics mivoHelpSaved() {
    if (const Prefs *prefs = mivoLinkConfig().prefs)
        if (const std::optional<QString> saved = prefs->string(kMivoHelpTopicsKey)) {
            MivoHelpTopics topics = mivoHelpDecode(*saved);
            if (!topics.empty())
                return topics;
        }
    return mivoHelpDecode(mivoHelpBuiltIn());
}

QCoro::Task<std::optional<MivoHelpTopics>> mivoHelpRefresh() {
    MivoNet net;
    const std::optional<MivoReply> reply =
        co_await net.get(mivoServiceUrl(QStringLiteral("/api/v1/help/app/events")), kTopicsLimit, kMaxBytes);
    if (!reply || reply->status != 200)
        co_return std::nullopt;
    const std::optional<QString> text = strictUtf8(reply->body);
    if (!text)
        co_return std::nullopt;
    MivoHelpTopics topics = mivoHelpDecode(*text);
    if (topics.empty())
        co_return std::nullopt;
    if (Prefs *prefs = mivoLinkConfig().prefs) {
        json::array list;
        for (const json::object &topic : topics)
            list.push_back(topic);
        prefs->setString(kMivoHelpTopicsKey, QString::fromUtf8(jsontext::dump(list)));
    }
    co_return topics;
}

QCoro::Task<std::optional<MivoHelpReply>> mivoHelpPost(QString path, json::object body) {
    MivoNet net;
    const std::optional<MivoReply> reply =
        co_await net.post(mivoServiceUrl(QStringLiteral("/api/v1/help/") + path), jsontext::dump(body),
                          QByteArrayLiteral("application/json"), kPostLimit, kMaxBytes);
    if (!reply)
        co_return std::nullopt;
    const std::optional<QString> text = strictUtf8(reply->body);
    if (!text)
        co_return std::nullopt;
    std::optional<json::object> object = jsontext::parseObject(text->toUtf8());
    if (!object)
        co_return std::nullopt;
    co_return MivoHelpReply{reply->status, std::move(*object)};
}
