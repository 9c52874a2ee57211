#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The key-value preferences: one SQLite file, read into memory once, every change written
// through in its own transaction before the call returns.
class Prefs {
public:
    // Nothing when the file cannot be opened or read.
    static std::unique_ptr<Prefs> open(const QString &path);
    // The preferences file of this user.
    static QString defaultPath();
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
