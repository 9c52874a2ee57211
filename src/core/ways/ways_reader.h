#pragma once

#include "core/store/doc_reader.h"

// The ways document of the ways list, read from the service each time; an answer to an older
// load never replaces a newer one.
class WaysReader : public DocReader {
    Q_OBJECT
public:
    explicit WaysReader(EventsStore *store, QObject *parent = nullptr);

    QCoro::Task<ReadResult> load();
};
