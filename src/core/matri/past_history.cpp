#include "core/matri/past_history.h"

#include "core/matri/profile_option.h"
#include "core/util/data.h"

PastHistory readPastHistory(const json::object &doc) {
    const json::object &card = objOf(doc, "card");
    const QString marital = str(card, "marital");
    const json::value *clean = card.if_contains("clean");
    const bool notClean = clean && clean->is_bool() && !clean->get_bool();
    PastHistory out;
    out.maritalLabel = profileOptionLabel(doc, "marital", marital);
    out.children = str(card, "children");
    out.courtCaseLabel = profileOptionLabel(doc, "case_opts", str(card, "court_case"));
    out.fraudCaseLabel = profileOptionLabel(doc, "case_opts", str(card, "fraud_case"));
    out.opened = isTrue(card, "opened");
    out.declared = marital != QLatin1String("never") || notClean;
    out.prevMarriage = str(card, "prev_marriage");
    out.historyNote = str(card, "history_note");
    return out;
}
