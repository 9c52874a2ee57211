#pragma once

#include "ui/screens/matrimony/doc_part.h"
#include "ui/widgets/keyed_widgets.h"

#include <QString>

#include <functional>

class QBoxLayout;

// A column of document parts keyed by name, kept in step with each drawing of the page: a part
// drawn again keeps its widgets while its source stays the same, a new key gets a new part, and
// the part of a key no longer drawn goes. A pass:
//   parts.begin(shared);
//   parts.draw(QStringLiteral("tips"), tipsSource, [&] { return tipsCard(doc); });
//   parts.finish();
class PartColumn {
public:
    explicit PartColumn(QBoxLayout *layout, int at = 0);

    // Starts a pass. Every part is made anew when `shared` (values all parts read, such as the
    // document's option lists) differs from the last pass's, or after forget().
    void begin(const json::value &shared = {});
    // The part of the key in this pass, in the order drawn.
    void draw(const QString &key, json::value source, const std::function<QWidget *()> &make);
    // Ends the pass: the parts not drawn in it go.
    void finish() { m_parts.finish(); }
    // The next pass makes every part anew (the language changed).
    void forget() { m_forget = true; }

private:
    KeyedWidgets<QString, DocPart> m_parts;
    json::value m_shared;
    bool m_forget = true;
    bool m_remake = false;
};
