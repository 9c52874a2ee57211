#pragma once

#include "core/util/json_text.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

class QVBoxLayout;

// A part of a page made from a few values of its document (its source). It is made again only
// when its source changed since it was last made: a part whose source stayed keeps its widgets as
// they are, and with them focus, what was opened in them and the height the page scrolls over.
class DocPart : public QWidget {
    Q_OBJECT
public:
    explicit DocPart(QWidget *parent = nullptr);

    // Shows what make() answers, made anew only when the source differs from the one drawn last
    // (or after forget()). The part hides when make() answers null or its values do not read.
    void draw(json::value source, const std::function<QWidget *()> &make);
    // The next draw() makes the part anew, whatever its source (the language changed).
    void forget() { m_source.reset(); }
    QWidget *content() const { return m_content; }

private:
    void setContent(QWidget *content);

    QVBoxLayout *m_column;
    std::optional<json::value> m_source;
    QPointer<QWidget> m_content;
};

// The values of a document under the keys given, as the source of a part (a key the document
// lacks is left out).
json::value valuesOf(const json::object &doc, std::initializer_list<std::string_view> keys);
