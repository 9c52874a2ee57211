#include "core/i18n/i18n.h"

#include "core/store/prefs.h"
#include "core/util/json_text.h"
#include "core/util/log.h"

#include <QHash>

#include <array>
#include <optional>

namespace {

using Entries = QHash<QString, QString>;
using Catalogue = QHash<QString, Entries>;

constexpr std::array<Language, 17> kLanguages{{
    {"en", "English"},
    {"hi", "हिंदी"},
    {"mr", "मराठी"},
    {"bn", "বাংলা"},
    {"te", "తెలుగు"},
    {"ta", "தமிழ்"},
    {"gu", "ગુજરાતી"},
    {"kn", "ಕನ್ನಡ"},
    {"ml", "മലയാളം"},
    {"pa", "ਪੰਜਾਬੀ"},
    {"or", "ଓଡ଼ିଆ"},
    {"as", "অসমীয়া"},
    {"ne", "नेपाली"},
    {"sa", "संस्कृतम्"},
    {"mai", "मैथिली"},
    {"kok", "कोंकणी"},
    {"doi", "डोगरी"},
}};

const QString kEnglish = QStringLiteral("en");

struct State {
    Catalogue catalogue;
    Prefs *prefs = nullptr;
};

State &state() {
    static State s;
    return s;
}

// Every language's entries in text form, or nothing when any part has the wrong shape.
std::optional<Catalogue> readCatalogue(const QString &text) {
    if (text.isEmpty())
        return std::nullopt;
    const auto root = jsontext::parseObject(text.toUtf8());
    if (!root)
        return std::nullopt;
    Catalogue out;
    for (const auto &lang : *root) {
        if (!lang.value().is_object())
            return std::nullopt;
        Entries entries;
        for (const auto &entry : lang.value().get_object())
            entries.insert(jsontext::qstr(std::string_view(entry.key())), jsontext::textOf(entry.value()));
        out.insert(jsontext::qstr(std::string_view(lang.key())), std::move(entries));
    }
    return out;
}

} // namespace

std::span<const Language> languages() {
    return kLanguages;
}

bool isLanguage(const QString &code) {
    for (const Language &l : kLanguages)
        if (code == QLatin1String(l.code))
            return true;
    return false;
}

void initI18n(const QString &catalogueText, Prefs *prefs) {
    State &s = state();
    std::optional<Catalogue> catalogue = readCatalogue(catalogueText);
    if (!catalogue)
        qCWarning(lcI18n) << "the translation catalogue cannot be read; texts stay in English";
    s.catalogue = std::move(catalogue).value_or(Catalogue{});
    s.prefs = prefs;
    const std::optional<QString> saved = prefs ? prefs->string(AppLang::kPrefKey) : std::nullopt;
    appLang().set(saved && isLanguage(*saved) ? *saved : kEnglish);
}

QString t(const QString &text) {
    const QString &lang = appLang().code();
    if (lang == kEnglish || text.isEmpty())
        return text;
    const Catalogue &catalogue = state().catalogue;
    const auto entries = catalogue.constFind(lang);
    if (entries == catalogue.constEnd())
        return text;
    const auto found = entries->constFind(text);
    return found == entries->constEnd() ? text : *found;
}

QString retranslate(const QString &shown, const QString &from) {
    QString english = shown;
    const Catalogue &catalogue = state().catalogue;
    const auto entries = catalogue.constFind(from);
    if (from != kEnglish && entries != catalogue.constEnd())
        for (auto it = entries->cbegin(); it != entries->cend(); ++it)
            if (*it == shown) {
                english = it.key();
                break;
            }
    return t(english);
}

void setLang(const QString &code) {
    const QString chosen = isLanguage(code) ? code : kEnglish;
    appLang().set(chosen);
    if (Prefs *prefs = state().prefs)
        prefs->setString(AppLang::kPrefKey, chosen); // a failure leaves the choice for this run only
}

QString fill(QString text, std::initializer_list<std::pair<QString, QString>> values) {
    for (const auto &[name, value] : values)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

void AppLang::set(const QString &code) {
    if (code == m_code)
        return;
    m_code = code;
    Q_EMIT changed(m_code);
}

AppLang &appLang() {
    static AppLang instance;
    return instance;
}
