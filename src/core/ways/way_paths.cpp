#include "core/ways/way_paths.h"

#include <QUrl>

QString wayKeySegment(const QString &key) {
    return QString::fromLatin1(QUrl::toPercentEncoding(key));
}

QString waysDocPath() {
    return QStringLiteral("/api/v1/occasions/ways");
}

QString wayDocPath(const QString &key) {
    return waysDocPath() + QLatin1Char('/') + wayKeySegment(key);
}

QString wayActionPath(const QString &key) {
    return QStringLiteral("/occasions/ways/") + wayKeySegment(key);
}
