#include "core/link/help/mivo_help_outcome.h"

#include "core/link/text/mivo_link_text.h"

namespace {

constexpr int kTooMany = 429;

// A text value of the reply, or empty when it is missing or not a text.
QString replyText(const json::object &body, std::string_view key) {
    const json::value *v = body.if_contains(key);
    return v && v->is_string() ? jsontext::qstr(v->get_string()) : QString();
}

QString refusalText(const json::object &body) {
    QString message = replyText(body, "error").trimmed();
    if (message.isEmpty())
        message = replyText(body, "detail").trimmed();
    return message.isEmpty() ? mt(QStringLiteral("Could not send — please try again.")) : message;
}

MivoHelpTopics sourcesOf(const json::object &body) {
    MivoHelpTopics sources;
    if (const json::value *list = body.if_contains("sources"); list && list->is_array())
        for (const json::value &entry : list->get_array())
            if (entry.is_object())
                sources.push_back(entry.get_object());
    return sources;
}

} // namespace

MivoHelpAnswer mivoHelpAnswer(const std::optional<MivoHelpReply> &reply) {
    if (!reply)
        return {mt(QStringLiteral("No internet — showing the help saved on this device.")), {}, true};
    if (reply->status == kTooMany)
        return {mt(QStringLiteral("Too many requests — please try again later.")), {}, true};
    // A refusal is shown as one, never as an empty answer.
    if (reply->status >= 400)
        return {refusalText(reply->body), {}, true};
    QString answer;
    if (const json::value *v = reply->body.if_contains("answer"))
        answer = jsontext::textOf(*v);
    answer.remove(QStringLiteral("**"));
    return {answer, sourcesOf(reply->body), false};
}

MivoTicketOutcome mivoTicketOutcome(const std::optional<MivoHelpReply> &reply) {
    if (reply && reply->status == kTooMany)
        return {mt(QStringLiteral("Too many requests — please try again later.")), false};
    const json::value *ok = reply ? reply->body.if_contains("ok") : nullptr;
    if (!ok || !ok->is_bool() || !ok->get_bool() || reply->status >= 400)
        return {mt(QStringLiteral("Could not send — please try again.")), false};
    const json::value *ticket = reply->body.if_contains("ticket_id");
    return {mt(QStringLiteral("Thank you — we will reply on your phone or email. Ticket no.")) +
                QLatin1Char(' ') + jsontext::textOf(ticket),
            true};
}
