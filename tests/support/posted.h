#pragma once

#include "standin/standin_service.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include <utility>
#include <vector>

// Fields as "name=value", in the order they were sent.
inline QStringList pairs(const std::vector<std::pair<QString, QString>> &fields) {
    QStringList out;
    for (const auto &[name, value] : fields)
        out << name + QLatin1Char('=') + value;
    return out;
}

// Puts a value into a control of a dialog, found by its object name.
inline void setField(QWidget *panel, const QString &name, const QString &value) {
    QWidget *field = panel->findChild<QWidget *>(name);
    QVERIFY2(field, qPrintable(name));
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(value);
    } else if (auto *lines = qobject_cast<QPlainTextEdit *>(field)) {
        lines->setPlainText(value);
    } else if (auto *choice = qobject_cast<QComboBox *>(field)) {
        const int at = choice->findData(value);
        QVERIFY2(at >= 0, qPrintable(value));
        choice->setCurrentIndex(at);
    } else {
        QFAIL(qPrintable(name));
    }
}

// The occasion actions the stand-in was sent, in order.
inline QList<standin::Request> actionPosts(const standin::Service &service) {
    QList<standin::Request> out;
    for (const standin::Request &r : service.requests())
        if (r.method == "POST" && r.path.startsWith(QLatin1String("/occasions/")))
            out << r;
    return out;
}
