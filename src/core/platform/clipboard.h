#pragma once

#include <QString>
#include <QStringList>

// Puts a text on the system's clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

// Keeps what it was given; for tests.
class RecordingClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { m_texts.append(text); }
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
};
