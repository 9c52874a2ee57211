#include "core/matri/post_outcome.h"

#include "core/api/api.h"
#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/util/json_text.h"
#include "core/util/log.h"

QCoro::Task<PostOutcome> postOutcome(QCoro::Task<json::object> post) {
    const QString wrong = t(QStringLiteral("Something went wrong."));
    try {
        const json::object reply = co_await std::move(post);
        const json::value *ok = reply.if_contains("ok");
        if (!ok || !ok->is_bool() || ok->get_bool())
            co_return PostOutcome{};
        const QString error = jsontext::textOf(reply, "error");
        co_return PostOutcome{error.isEmpty() ? wrong : error};
    } catch (const ApiException &e) {
        co_return PostOutcome{e.message()};
    } catch (const UnreadableReply &e) {
        qCDebug(lcApi) << "a post's reply does not read:" << e.what();
        co_return PostOutcome{wrong};
    } catch (...) {
        qCDebug(lcApi) << "a post did not reach the service:" << caughtText();
        co_return PostOutcome{t(EventsStore::kOfflineText)};
    }
}
