#pragma once

#include "core/occ/team_section.h"
#include "ui/screens/occasion/member_card.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/screens/occasion/person_block.h"
#include "ui/widgets/keyed_widgets.h"

#include <utility>

class EmptyState;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SectionCard;

// The people who run the occasion: how the work is spread over them (as the service worked it
// out), the work given to nobody, and each member with their duty card.
class TeamTab : public OccasionTab {
    Q_OBJECT
public:
    explicit TeamTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

    std::vector<MemberCard *> members() const { return m_members.rows(); }
    std::vector<PersonBlock *> people() const { return m_people.rows(); }

private:
    void drawAllocation(const TeamSection &section);
    void renderLoose();

    OccasionRef m_occasion;
    TeamSection::Loose m_loose;
    QVBoxLayout *m_column;
    SectionCard *m_split;
    QVBoxLayout *m_peopleBox;
    KeyedWidgets<std::pair<QString, int>, PersonBlock> m_people;
    QLabel *m_looseLine;
    EmptyState *m_empty;
    KeyedRows<MemberCard> m_members;
    QPushButton *m_add;
};
