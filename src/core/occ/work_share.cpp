#include "core/occ/work_share.h"

#include "core/util/data.h"

#include <QStringList>

namespace {

// A list under the key whose every element is a list; each element's values in text form.
std::vector<QStringList> tuplesOf(const json::object &row, std::string_view key) {
    std::vector<QStringList> out;
    for (const json::value &v : listOf(row, key)) {
        if (!v.is_array())
            throw DocError("an entry of a person's list is not a list");
        QStringList parts;
        for (const json::value &part : v.get_array())
            parts << jsontext::textOf(part);
        out.push_back(parts);
    }
    return out;
}

} // namespace

WorkShare readWorkShare(const json::object &row) {
    WorkShare p;
    p.name = str(row, "name");
    p.role = optStr(row, "role");
    p.open = intOf(row, "open");
    p.rites = intOf(row, "rites");
    p.late = intOf(row, "late");
    p.hasHeads = !listOf(row, "heads").empty();
    p.used = numOf(row, "used");
    p.planned = numOf(row, "planned");
    p.items = intOf(row, "items");
    p.itemsOpen = intOf(row, "items_open");
    for (const QStringList &c : tuplesOf(row, "clashes"))
        p.clashes.push_back({c.value(0), c.value(1), c.value(2), c.value(3)});
    for (const QStringList &b : tuplesOf(row, "busy"))
        p.busy.push_back({b.value(0), b.value(1)});
    return p;
}
