#include "core/i18n/i18n.h"

QString t(const QString &text) { return text; }

void AppLang::set(const QString &code) {
    if (code == m_code)
        return;
    m_code = code;
    Q_EMIT changed(m_code);
}

AppLang &appLang() {
    static AppLang instance;
    return instance;
}
