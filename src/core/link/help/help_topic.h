#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

// One help topic as the help page shows and searches it. A field that is missing or of another
// type reads as empty; the id is taken in its text form.
struct HelpTopic {
    QString id;
    QString icon;
    QString title;
    QString summary;
    QString purpose;
    QStringList steps;
    QStringList flow;
    QStringList tips;
    QStringList tags;

    bool operator==(const HelpTopic &) const = default;
};

// Never throws: a topic always reads, with what of it reads.
HelpTopic readHelpTopic(const json::object &topic);
