/*
 * Builds an application record from one registry entry and derives its web address. Plain texts
 * are read leniently and get a fallback, while the nested blocks are strict: a wrong type throws
 * DocError, on which MivoRegistry::apply() refuses the whole list.
 */
#include "core/link/registry/mivo_app.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/registry/mivo_apps.h"
#include "core/util/data.h"

namespace {

// An absent key is fine and gives nothing, but a key present with a JSON null throws, since null
// is not an object.
std::optional<json::object> block(const json::object &o, std::string_view key) {
    const json::value *v = o.if_contains(key);
    if (!v)
        return std::nullopt;
    if (!v->is_object())
        throw DocError(std::string(key) + " is not an object");
    return v->get_object();
}

QString sectionOf(const QString &id, const QString &section) {
    if (isMivoSection(section))
        return section;
    // An entry "khata" without a known section gets "business" from the built-in table; an id
    // unknown there ends up in "general".
    for (const MivoApp &app : builtInMivoApps())
        if (app.id == id)
            return app.section;
    return QStringLiteral("general");
}

} // namespace

MivoApp MivoApp::fromJson(const json::object &entry) {
    // The fallback is the word null as text, so isEmpty() does not detect a missing id or name.
    const QString null = QStringLiteral("null");
    MivoApp app;
    app.id = textOrNone(entry, "id").value_or(null);
    app.name = textOrNone(entry, "name").value_or(null);
    app.emoji = jsontext::textOf(entry, "emoji");
    app.scheme = textOrNone(entry, "scheme").value_or(null);
    app.package = textOrNone(entry, "package").value_or(null);
    // Needs app.id to be set already.
    app.web = textOrNone(entry, "web").value_or(app.id);
    app.about = jsontext::textOf(entry, "about");
    app.section = sectionOf(app.id, jsontext::textOf(entry, "section"));
    if (const auto about = block(entry, "about_t"))
        for (const auto &kv : *about)
            app.aboutT.insert(jsontext::qstr(std::string_view(kv.key())), jsontext::textOf(kv.value()));
    app.android = block(entry, "android");
    app.windows = block(entry, "windows");
    return app;
}

QString MivoApp::webUrl() const {
    return mivoLinkConfig().origin + QStringLiteral("/static/") + web + QLatin1Char('/');
}
