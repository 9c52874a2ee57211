#pragma once

#include "core/matri/own_profile.h"
#include "core/util/json_text.h"
#include "ui/screens/matrimony/home_actions.h"
#include "ui/screens/matrimony/record_versions.h"

#include <QWidget>

#include <memory>

class PartColumn;

// The My profiles tab of the matrimony home: the user's own profiles with their menus, the
// verifications, the blocked profiles and the card to publish a biodata, drawn from the home
// document and updated in place. A part that does not read is left out.
class MyProfilesTab : public QWidget {
    Q_OBJECT
public:
    explicit MyProfilesTab(HomeActions actions, QWidget *parent = nullptr);
    ~MyProfilesTab() override;

    void draw(const json::object &doc);
    // The next drawing makes every part anew (the language changed).
    void forget();

private:
    HomeActions m_actions;
    std::unique_ptr<PartColumn> m_parts;
    RecordVersions<OwnProfile> m_versions; // an own profile is drawn again when it changed
};
