#pragma once

#include <QHash>
#include <QString>

#include <utility>

// The version of each keyed record drawn in a pass, for parts that are made again only when what
// they show changed: the number of a key grows when its record differs from the last pass's.
//   versions.begin();
//   parts.draw(key, json::value(versions.of(key, record)), make);
//   versions.finish();
template <class Record>
class RecordVersions {
public:
    void begin() { m_next.clear(); }

    qint64 of(const QString &key, const Record &record) {
        qint64 version = 0;
        if (const auto before = m_shown.constFind(key); before != m_shown.constEnd())
            version = before->first == record ? before->second : before->second + 1;
        m_next.insert(key, {record, version});
        return version;
    }

    // The records of this pass are those the next compares with.
    void finish() { m_shown = std::exchange(m_next, {}); }

private:
    QHash<QString, std::pair<Record, qint64>> m_shown;
    QHash<QString, std::pair<Record, qint64>> m_next;
};
