/*
 * Swaps the content widget of a page part when its source values change, and hides the part when
 * there is nothing to show.
 */
#include "ui/screens/matrimony/doc_part.h"

#include "core/util/data.h"
#include "core/util/log.h"

#include <QVBoxLayout>

DocPart::DocPart(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void DocPart::draw(json::value source, const std::function<QWidget *()> &make) {
    if (m_source && *m_source == source)
        return;
    // Stored before make() runs, so a source that fails to read isn't tried again until it changes
    // or forget() is called.
    m_source = std::move(source);
    QWidget *made = nullptr;
    try {
        made = make();
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out a part of a page that does not read:" << e.what();
    }
    setContent(made);
}

void DocPart::setContent(QWidget *content) {
    if (m_content) {
        // Deletion is deferred because the old content may still be handling the event that led
        // here.
        m_column->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content)
        m_column->addWidget(content);
    setVisible(content != nullptr);
}

json::value valuesOf(const json::object &doc, std::initializer_list<std::string_view> keys) {
    json::object values;
    for (const std::string_view key : keys)
        if (const json::value *value = doc.if_contains(key))
            values[key] = *value;
    return values;
}
