// What the family link layer reads from files and preferences that other programs or earlier
// runs wrote. The first byte chooses the reader, the rest is its text:
//   0 the registry (as cached or downloaded), then every listed application's update offer
//   1 the content manifest: the files chosen for download and where each would go
//   2 the help topics as saved
//   3 the shared profile file, read and then written over with this application's details
//   4 the record of a downloaded update waiting to be installed
#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/link/content/mivo_content_refresh.h"
#include "core/link/help/mivo_help.h"
#include "core/link/profile/mivo_link.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "core/link/update/mivo_update.h"
#include "core/link/update/mivo_update_folder.h"
#include "core/link/update/mivo_update_record.h"
#include "core/platform/environment.h"
#include "core/store/prefs.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "support/fixed_environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Files {
    Files()
        : env({{QStringLiteral("APPDATA"), dir.filePath(QStringLiteral("appdata"))}})
        , folder(dir.path()) {
        QDir().mkpath(dir.filePath(QStringLiteral("appdata/KELDRA")));
        prefs = Prefs::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        setEnvironment(&env);
        setMivoLinkConfig({QStringLiteral("https://events.keldra.in"), prefs.get(),
                           dir.filePath(QStringLiteral("content")), QString()});
        // An archive the update record may name.
        QFile archive(QDir(folder.path()).filePath(QStringLiteral("events-99999999.zip")));
        if (archive.open(QIODevice::WriteOnly))
            archive.write("PK");
    }
    QTemporaryDir dir;
    FixedEnvironment env;
    MivoUpdateFolder folder;
    std::unique_ptr<Prefs> prefs;
};

Files &files() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Files f;
    return f;
}

void registry(const QString &text) {
    if (!MivoRegistry::apply(text))
        return;
    for (const MivoApp &app : currentMivoApps()) {
        (void)app.webUrl();
        (void)mivoAppPageUrl(app);
        try {
            if (const auto offer = mivoOffer(app, 1, {}, false))
                (void)mivoBuildDate(offer->build);
        } catch (const DocError &) {
        }
    }
}

void manifest(const Files &f, const QByteArray &text) {
    const auto doc = jsontext::parseObject(text);
    if (!doc)
        return;
    try {
        for (const QString &name : mivoContentToFetch(*doc, mivoContentVersions(f.prefs.get())))
            (void)mivoContentTarget(mivoLinkConfig().contentDir, name);
    } catch (const DocError &) {
    }
}

void profile(const QByteArray &bytes) {
    const auto path = mivoProfilePath();
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    QHash<QString, QString> values;
    for (const auto &[key, value] : loadMivoProfile())
        values.insert(key, value);
    (void)shareMivoProfile(values);
    (void)loadMivoProfile();
}

void updateRecord(Files &f, const QString &text) {
    f.prefs->setString(kUpdateReadyKey, text);
    (void)mivoPendingUpdate(f.prefs.get(), 1, f.folder);
    (void)mivoPendingUpdate(f.prefs.get(), 1, f.folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    Files &f = files();
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 5) {
    case 0:
        registry(QString::fromUtf8(bytes));
        break;
    case 1:
        manifest(f, bytes);
        break;
    case 2:
        (void)mivoHelpDecode(QString::fromUtf8(bytes));
        break;
    case 3:
        profile(bytes);
        break;
    default:
        updateRecord(f, QString::fromUtf8(bytes));
        break;
    }
    return 0;
}
