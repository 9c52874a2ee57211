#pragma once

#include <QByteArray>
#include <QIODevice>

// The body of a post, read once from start to end. The network stack cannot rewind it, so it
// never sends the post a second time by itself (which it does when a kept-alive connection
// closes before any reply): the request fails instead, and the sender decides what follows.
class OnceBody final : public QIODevice {
    Q_OBJECT
public:
    explicit OnceBody(QByteArray bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};
