#pragma once

#include <QString>
#include <QStringList>

// Hands a text to the system's share facility (the share sheet), which lets the user send it
// through another application.
class Share {
public:
    virtual ~Share() = default;
    // Whether the system took it.
    virtual bool share(const QString &text) = 0;
};

// Keeps what it was asked to share and takes it. Tests use it, and so does a desktop without a
// share facility of its own (Linux): the text is kept in memory only, never written anywhere.
class RecordingShare final : public Share {
public:
    bool share(const QString &text) override {
        m_shared.append(text);
        return true;
    }
    const QStringList &shared() const { return m_shared; }

private:
    QStringList m_shared;
};
