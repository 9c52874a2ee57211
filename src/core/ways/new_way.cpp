#include "core/ways/new_way.h"

QString newWayText() {
    return QStringLiteral("name: \n"
                          "emoji: 🎉\n"
                          "section: social\n"
                          "tradition: \n"
                          "guests: 20 / 60 / 200\n"
                          "per_guest: 400 / 800 / 1600\n"
                          "about: \n"
                          "\n"
                          "## Plan\n"
                          "-10 | First task | Family | \n"
                          "\n"
                          "== Main function | 0 | 10:00\n"
                          "- First rite\n"
                          "samagri: item (qty); item\n"
                          "\n"
                          "$ Food | 60\n"
                          "$ Gifts | 30\n"
                          "$ Contingency | 10\n");
}

json::object newWayDoc() {
    return json::object{{"key", "new"}, {"own", true}, {"builtin", false}, {"name", ""}};
}
