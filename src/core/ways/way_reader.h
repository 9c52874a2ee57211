#pragma once

#include "core/store/doc_reader.h"

#include <QString>

// The document of one way (its name, whether it is the family's own or built in, and its text),
// read from the service for the way editor; an answer to an older load never replaces a newer one.
class WayReader : public DocReader {
    Q_OBJECT
public:
    WayReader(EventsStore *store, QString key, QObject *parent = nullptr);

    const QString &key() const { return m_key; }
    QCoro::Task<ReadResult> load();

private:
    QString m_key;
};
