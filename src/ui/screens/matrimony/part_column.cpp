/*
 * Runs a pass over keyed parts: begin decides once whether all are remade, and draw applies that
 * to each part before handing it its source.
 */
#include "ui/screens/matrimony/part_column.h"

PartColumn::PartColumn(QBoxLayout *layout, int at)
    : m_parts(layout, at) {}

void PartColumn::begin(const json::value &shared) {
    // The comparison must come before m_shared is overwritten, or a change would never be seen.
    m_remake = m_forget || shared != m_shared;
    m_forget = false;
    m_shared = shared;
    m_parts.begin();
}

void PartColumn::draw(const QString &key, json::value source, const std::function<QWidget *()> &make) {
    DocPart *part = m_parts.take(key, [] { return new DocPart; });
    if (m_remake)
        part->forget();
    part->draw(std::move(source), make);
}
