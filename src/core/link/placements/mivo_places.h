#pragma once

#include "core/link/placements/placement.h"
#include "core/util/json_text.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The placements that the service sends: read once per process (the list cached for the
// language shows at once), and closed by the user for the rest of the day in UTC+5:30.
class MivoPlaces : public QObject {
    Q_OBJECT
public:
    explicit MivoPlaces(QObject *parent = nullptr);
    // The placements of this process.
    static MivoPlaces &instance();

    const QList<Placement> &items() const { return m_items; }
    // The keys (placeKey) of the placements closed today.
    const QSet<QString> &closed() const { return m_closed; }
    bool isClosed(const QString &id) const { return m_closed.contains(placeKey(id)); }

    // Shows the cached list, reads which placements are closed today and starts the refresh;
    // does anything only on its first call.
    void start();
    // Reads the placements of a language and publishes them; failures leave everything as it was.
    QCoro::Task<void> refresh(QString lang);
    // Closes a placement for the rest of today.
    void close(const QString &id);

    // Today's date in UTC+5:30, YYYY-MM-DD.
    QString today() const;
    static QString dayAt(const QDateTime &moment);
    // A placement id made safe as part of a preference key: trimmed, percent-encoded, and a
    // digest in place of a very long one.
    static QString placeKey(const QString &id);

Q_SIGNALS:
    void itemsChanged();
    void closedChanged();

private:
    void publish(const json::array &items);
    void readClosed();

    bool m_started = false;
    QList<Placement> m_items;
    QSet<QString> m_closed;
};
