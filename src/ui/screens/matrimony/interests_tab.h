#pragma once

#include "core/util/json_text.h"
#include "ui/screens/matrimony/home_actions.h"

#include <QWidget>

class InterestSection;
class QLabel;

// The Interests tab of the matrimony home: the interests received, accepted and sent, each drawn
// from the home document and updated in place. An entry that does not read is left out.
class InterestsTab : public QWidget {
    Q_OBJECT
public:
    explicit InterestsTab(HomeActions actions, QWidget *parent = nullptr);

    // actingOwn: whether the acting profile is one of the user's own profiles.
    void draw(const json::object &doc, bool actingOwn);
    // The next drawing makes every entry anew (the language changed).
    void forget();

private:
    HomeActions m_actions;
    QLabel *m_publishFirst;
    InterestSection *m_got;
    InterestSection *m_matched;
    InterestSection *m_sent;
};

// The label of a sent interest's status, translated.
QString sentStatusLabel(const QString &status);
