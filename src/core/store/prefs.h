#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Prefs;

// The preferences of a start, and where a file that could not be opened was set aside.
struct PrefsOpening {
    std::unique_ptr<Prefs> prefs; // null only when not even a fresh file can be made
    QString setAside;             // empty when the file opened as it was
};

// The key-value preferences: one SQLite file, read into memory once, every change written
// through in its own transaction before the call returns. The file and its folder are their
// owner's only.
class Prefs {
public:
    // Nothing when the file cannot be opened or read.
    static std::unique_ptr<Prefs> open(const QString &path);
    // Opens the file; when it cannot be opened or read (damaged, unreadable, held by another
    // process), moves it aside under its name with the date and time, kept for recovery, and
    // starts a fresh one.
    static PrefsOpening openOrSetAside(const QString &path);
    // The preferences file of this user.
    static QString defaultPath();
    // The database driver the preferences are kept with.
    static QString driver() { return QStringLiteral("QSQLITE"); }
    ~Prefs();
    Prefs(const Prefs &) = delete;
    Prefs &operator=(const Prefs &) = delete;

    std::optional<QString> string(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }

    bool setString(const QString &key, const QString &value);
    bool setInteger(const QString &key, qint64 value);
    bool remove(const QString &key);

    // Several changes in one transaction: all are written or none. A change without a value
    // removes its key.
    using Change = std::pair<QString, std::optional<QVariant>>;
    bool apply(const std::vector<Change> &changes);

private:
    explicit Prefs(QString connection);
    bool load();

    QString m_connection;
    QHash<QString, QVariant> m_values;
};
