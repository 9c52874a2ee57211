#pragma once

#include "core/util/json_text.h"
#include "ui/screens/matrimony/matri_hooks.h"

#include <QWidget>

#include <memory>

class PartColumn;

// The My profiles tab of the matrimony home: the user's own profiles with their menus, the
// verifications, the blocked profiles and the card to publish a biodata, drawn from the home
// document and updated in place. A part that does not read is left out.
class MyProfilesTab : public QWidget {
    Q_OBJECT
public:
    explicit MyProfilesTab(MatriHooks hooks, QWidget *parent = nullptr);
    ~MyProfilesTab() override;

    void draw(const json::object &doc);
    // The next drawing makes every part anew (the language changed).
    void forget();

private:
    MatriHooks m_hooks;
    std::unique_ptr<PartColumn> m_parts;
};
