#include "core/api/once_body.h"

#include <cstring>

OnceBody::OnceBody(QByteArray bytes, QObject *parent)
    : QIODevice(parent)
    , m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly);
}

qint64 OnceBody::bytesAvailable() const {
    return m_bytes.size() - m_read + QIODevice::bytesAvailable();
}

bool OnceBody::atEnd() const {
    return m_read >= m_bytes.size() && QIODevice::bytesAvailable() == 0;
}

qint64 OnceBody::readData(char *data, qint64 maxSize) {
    const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_read);
    if (n <= 0)
        return m_read >= m_bytes.size() ? -1 : 0;
    std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
    m_read += n;
    return n;
}

qint64 OnceBody::writeData(const char *, qint64) {
    return -1;
}
