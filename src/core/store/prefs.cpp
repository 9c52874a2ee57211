/*
 * Keeps the preferences in an SQLite table with a copy of all of them in memory. open restricts
 * the folder and the file before SQLite touches them, registers a connection and lets load fill
 * m_values. Reads then come from m_values alone, and the setters and remove go through apply,
 * which changes the database first and the memory after the commit. openOrSetAside wraps open for
 * a start that must go on even when the old file is unusable.
 */
#include "core/store/prefs.h"

#include "core/platform/app_dirs.h"
#include "core/util/log.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace {

// The files SQLite keeps beside the preferences.
const QStringList kCompanions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// The file, and those SQLite makes beside it (which take the file's mode), for their owner only.
bool ownerOnly(const QString &path) {
    // The file is created empty here so that its mode is already narrow when SQLite writes to it.
    // NewOnly makes the open fail if the file has appeared in the meantime.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
    }
    bool ok = true;
    // The first suffix is empty and stands for the file itself. The call comes before "&& ok" so
    // that one failure does not skip the files after it.
    for (const QString &suffix : kCompanions)
        if (QFileInfo::exists(path + suffix))
            ok = makeOwnerOnlyFile(path + suffix) && ok;
    return ok;
}

} // namespace

PrefsOpening Prefs::openOrSetAside(const QString &path) {
    // A failed open has already destroyed its Prefs and closed the connection, so the files can be
    // renamed below.
    if (auto prefs = open(path))
        return {std::move(prefs), QString()};
    const QString aside = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    bool found = false;
    bool moved = true;
    // SQLite finds the companions by name, so they take the same new name with their suffix kept.
    // The -wal file may hold committed changes that are not yet in the main file.
    for (const QString &suffix : kCompanions) {
        if (QFileInfo::exists(path + suffix)) {
            found = true;
            moved = QFile::rename(path + suffix, aside + suffix) && moved;
        }
    }
    // With no file found, the trouble lies in creating one, and a second try would not help. After
    // a failed move, opening again would meet the old file or mix its parts with a fresh one.
    if (!found || !moved) {
        qCWarning(lcPrefs) << "the preferences cannot be opened nor set aside";
        return {nullptr, QString()};
    }
    qCWarning(lcPrefs) << "the preferences cannot be opened; set aside as" << QFileInfo(aside).fileName();
    // The fresh file may fail to open as well; then prefs is null although the old file was moved.
    return {open(path), aside};
}

std::unique_ptr<Prefs> Prefs::open(const QString &path) {
    const QFileInfo info(path);
    if (!makeOwnerOnlyFolder(info.absolutePath()) || !ownerOnly(path))
        return nullptr;
    // Qt keeps connections by name for the whole process, so a unique name lets several Prefs
    // exist side by side, even on one file.
    const QString connection = QStringLiteral("prefs-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver(), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    }
    // The constructor is private, which rules out make_unique. From here on the destructor removes
    // the connection, also when load fails.
    std::unique_ptr<Prefs> prefs(new Prefs(connection));
    if (!prefs->load()) {
        qCWarning(lcPrefs) << "the preferences cannot be opened";
        return nullptr;
    }
    return prefs;
}

QString Prefs::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/preferences.sqlite");
}

Prefs::Prefs(QString connection)
    : m_connection(std::move(connection)) {}

Prefs::~Prefs() {
    {
        // The handle lives in a block of its own because Qt wants no QSqlDatabase left on a
        // connection when it is removed. The false argument keeps the lookup from opening a closed
        // database.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool Prefs::load() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    // WAL keeps a reader of the file unblocked and survives a crash mid-write.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // In WAL mode, FULL syncs the log at each commit, so a change reported as written also
    // survives a power loss.
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // SQLite reads the file lazily, so a damaged one may pass open and fail only at this statement
    // or the next. The value column has no type, so that text and integers stay as they were
    // bound.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")))
        return false;
    if (!q.exec(QStringLiteral("SELECT key, value FROM prefs")))
        return false;
    while (q.next())
        m_values.insert(q.value(0).toString(), q.value(1));
    return true;
}

std::optional<QString> Prefs::string(const QString &key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return it->toString();
}

// A value stored as text is converted, so "42" gives 42; text that is not a whole number gives
// nothing, just like a missing key.
std::optional<qint64> Prefs::integer(const QString &key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    bool ok = false;
    const qint64 v = it->toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool Prefs::setString(const QString &key, const QString &value) {
    return apply({{key, QVariant(value)}});
}

bool Prefs::setInteger(const QString &key, qint64 value) {
    return apply({{key, QVariant(value)}});
}

bool Prefs::remove(const QString &key) {
    return apply({{key, std::nullopt}});
}

// The changes run in the order given, so for a key named twice the last one wins, in the table and
// in memory alike.
bool Prefs::apply(const std::vector<Change> &changes) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen() || !db.transaction()) {
        qCWarning(lcPrefs) << "a write of" << changes.size()
                           << "preferences cannot start:" << db.lastError().text();
        return false;
    }
    QSqlQuery put(db);
    QSqlQuery del(db);
    bool ok = put.prepare(QStringLiteral("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)")) &&
              del.prepare(QStringLiteral("DELETE FROM prefs WHERE key = ?"));
    for (const auto &[key, value] : changes) {
        if (!ok)
            break;
        if (value) {
            put.bindValue(0, key);
            put.bindValue(1, *value);
            ok = put.exec();
        } else {
            del.bindValue(0, key);
            ok = del.exec();
        }
    }
    // A failed statement or commit undoes the whole batch, and m_values has not been touched yet,
    // so both still agree.
    if (!ok || !db.commit()) {
        qCWarning(lcPrefs) << "a write of" << changes.size()
                           << "preferences failed:" << db.lastError().text();
        db.rollback();
        return false;
    }
    // Only now is the batch stored, so readers never see a value that was rolled back.
    for (const auto &[key, value] : changes) {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
    }
    return true;
}
