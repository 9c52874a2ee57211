#pragma once

#include <QObject>
#include <QString>

// The translation lookup: the text in the current language, or the text itself.
QString t(const QString &text);

// The notifier of the current language code ("en" at start).
class AppLang : public QObject {
    Q_OBJECT
public:
    const QString &code() const { return m_code; }
    void set(const QString &code);

Q_SIGNALS:
    void changed(const QString &code);

private:
    QString m_code = QStringLiteral("en");
};

AppLang &appLang();
