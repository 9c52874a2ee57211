#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class EventsStore;
class QLabel;
class QPushButton;

// The strip that tells the user they are offline or have changes waiting, with "Send now".
// Watches the store; shows nothing when online with nothing queued.
class OfflineStrip : public QWidget {
    Q_OBJECT
public:
    // occasionId: count the changes queued for that occasion; none: the whole queue.
    explicit OfflineStrip(EventsStore *store, std::optional<qint64> occasionId = std::nullopt,
                          QWidget *parent = nullptr);

    // The number of queued changes it reports.
    int count() const;
    bool isShown() const;

private:
    void refresh();
    void sendNow();

    QPointer<EventsStore> m_store;
    std::optional<qint64> m_occasionId;
    QWidget *m_strip;
    QLabel *m_icon;
    QLabel *m_text;
    QPushButton *m_send;
};
