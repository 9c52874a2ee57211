#pragma once

#include "core/matri/profile_link.h"
#include "core/util/json_text.h"

#include <QStringList>

#include <vector>

class QWidget;
struct HomeActions;

// The cards that several tabs of the matrimony home show, made anew for each drawing from the
// home document; each answers null when it has nothing to show.

// "Publish a biodata": the note on what others see and a button per biodata to publish it.
QWidget *joinCard(const std::vector<ProfileLink> &biodata, const HomeActions &actions);
// "Stay safe": the tips (untranslated) and the button that opens the terms.
QWidget *tipsCard(const QStringList &tips, const HomeActions &actions);
// "Verifications": the requests the user asked for and those done on the user's profiles.
QWidget *verificationsCard(const json::object &doc, const HomeActions &actions);
