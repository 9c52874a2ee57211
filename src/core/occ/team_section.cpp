#include "core/occ/team_section.h"

#include "core/util/read_part.h"
#include "core/util/read_rows.h"

TeamSection readTeamSection(const json::object &doc) {
    static const json::object none;
    TeamSection s;
    const Rows team = readPart([&] { return rowsOf(doc, "team"); }, "the team");
    s.members = readRows(team, readMember, "team member");
    s.listed = qint64(team.size());
    const json::object *allocation = readPart([&] { return &objOf(doc, "allocation"); }, "the work split");
    if (!allocation)
        allocation = &none;
    s.people = readRowsOf(*allocation, "people", readWorkShare, "person's work");
    s.loose = readPart(
        [&] {
            const json::object &loose = objOf(*allocation, "loose");
            return TeamSection::Loose{intOf(loose, "tasks"), intOf(loose, "steps"), intOf(loose, "items"),
                                      intOf(loose, "heads")};
        },
        "the work given to no one");
    s.title = readPart([&] { return str(objOf(doc, "occasion"), "title"); }, "the occasion's title");
    return s;
}
