#include "core/link/registry/mivo_app.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/registry/mivo_apps.h"
#include "core/util/data.h"

namespace {

// The text form of a value; missing or null gives the fallback.
QString textOr(const json::object &o, std::string_view key, const QString &missing) {
    const json::value *v = o.if_contains(key);
    return !v || v->is_null() ? missing : jsontext::textOf(*v);
}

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
    for (const MivoApp &app : builtInMivoApps())
        if (app.id == id)
            return app.section;
    return QStringLiteral("general");
}

} // namespace

MivoApp MivoApp::fromJson(const json::object &entry) {
    const QString null = QStringLiteral("null");
    MivoApp app;
    app.id = textOr(entry, "id", null);
    app.name = textOr(entry, "name", null);
    app.emoji = textOr(entry, "emoji", QString());
    app.scheme = textOr(entry, "scheme", null);
    app.package = textOr(entry, "package", null);
    app.web = textOr(entry, "web", app.id);
    app.about = textOr(entry, "about", QString());
    app.section = sectionOf(app.id, textOr(entry, "section", QString()));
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
