// The translation catalogue as it arrives from outside: the first line is the stored record of
// downloaded content versions, the rest the downloaded catalogue file. Both are read the way
// start-up reads them, then every offered language is looked up and filled in.
#include "core/i18n/i18n.h"
#include "core/link/content/mivo_content.h"
#include "core/store/prefs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Files {
    Files() {
        QDir().mkpath(mivoContentDir(dir.path()));
        prefs = Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        prefs->setString(AppLang::kPrefKey, QStringLiteral("hi"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Prefs> prefs;
};

Files &files() {
    static Files f;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Files &f = files();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray record = newline < 0 ? input : input.left(newline);
    const QByteArray catalogue = newline < 0 ? QByteArray() : input.mid(newline + 1);

    f.prefs->setString(kContentVersionsKey, QString::fromUtf8(record));
    QFile file(QDir(mivoContentDir(f.dir.path())).filePath(QStringLiteral("i18n.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(catalogue) != catalogue.size())
        return 0;
    file.close();

    initI18n(mivoContent(f.prefs.get(), f.dir.path()), f.prefs.get());
    for (const Language &lang : languages()) {
        appLang().set(QString::fromLatin1(lang.code));
        (void)t(QStringLiteral("Sign in"));
        (void)fill(t(QStringLiteral("{n} days left")), {{QStringLiteral("n"), QStringLiteral("3")}});
    }
    return 0;
}
