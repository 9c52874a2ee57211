/*
 * Turns queued actions into the JSON text kept in the preferences and back. listText and listFrom
 * handle the whole queue and leave each entry to toJson and fromJson. Reading is strict about the
 * path and the form, without which nothing could be sent, and lenient about the rest, which falls
 * back to its defaults.
 */
#include "core/store/pending_op.h"

json::object PendingOp::toJson() const {
    json::object f;
    for (const auto &[k, v] : form)
        f[jsontext::jstr(k)] = jsontext::jstr(v);
    json::object o;
    o["path"] = jsontext::jstr(path);
    o["form"] = std::move(f);
    o["at"] = jsontext::jstr(at);
    // A wanted state of false is written too, since it differs from having none. Both optional
    // keys are left out when unset, and reading takes their absence as unset.
    if (want)
        o["want"] = *want;
    if (tried)
        o["tried"] = true;
    return o;
}

std::optional<PendingOp> PendingOp::fromJson(const json::value &v) {
    if (!v.is_object())
        return std::nullopt;
    const auto &o = v.get_object();
    const auto *path = o.if_contains("path");
    const auto *form = o.if_contains("form");
    if (!path || !path->is_string() || !form || !form->is_object())
        return std::nullopt;
    PendingOp op;
    op.path = jsontext::qstr(path->get_string());
    for (const auto &kv : form->get_object())
        op.form.emplace_back(jsontext::qstr(std::string_view(kv.key())), jsontext::textOf(kv.value()));
    if (const auto *at = o.if_contains("at"))
        op.at = jsontext::textOf(*at);
    if (const auto *want = o.if_contains("want"); want && want->is_bool())
        op.want = want->get_bool();
    if (const auto *tried = o.if_contains("tried"); tried && tried->is_bool())
        op.tried = tried->get_bool();
    return op;
}

QString PendingOp::listText(const std::vector<PendingOp> &ops) {
    json::array out;
    for (const auto &op : ops)
        out.push_back(op.toJson());
    return QString::fromUtf8(jsontext::dump(out));
}

std::optional<std::vector<PendingOp>> PendingOp::listFrom(const QString &text) {
    const auto v = jsontext::parse(text.toUtf8());
    // An empty array is a valid, empty queue; only text that is not an array gives nothing.
    if (!v || !v->is_array())
        return std::nullopt;
    std::vector<PendingOp> out;
    for (const auto &e : v->get_array()) {
        auto op = PendingOp::fromJson(e);
        // One bad entry fails the whole list, so that the caller can keep the original text rather
        // than go on with a queue that has silently lost an action.
        if (!op)
            return std::nullopt;
        out.push_back(std::move(*op));
    }
    return out;
}
