#pragma once

#include <QObject>

// A counter that notifies each time it changes: raised (the registry and content versions) or
// set (the number of update offers).
class MivoCounter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int value() const { return m_value; }
    void raise() {
        ++m_value;
        Q_EMIT changed(m_value);
    }
    void set(int value) {
        if (value == m_value)
            return;
        m_value = value;
        Q_EMIT changed(m_value);
    }

Q_SIGNALS:
    void changed(int value);

private:
    int m_value = 0;
};
