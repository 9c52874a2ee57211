#include "core/matri/medical_history.h"

#include "core/matri/profile_option.h"
#include "core/util/data.h"

MedicalHistory readMedicalHistory(const json::object &doc) {
    const json::object &card = objOf(doc, "card");
    MedicalHistory out;
    out.illnessLabel = profileOptionLabel(doc, "health_opts", str(card, "med_cond"));
    out.disabilityLabel = profileOptionLabel(doc, "health_opts", str(card, "phys_cond"));
    out.openToConditionLabel = profileOptionLabel(doc, "open_opts", str(card, "health_open"));
    out.opened = isTrue(card, "opened");
    out.declared = isTrue(card, "health_declared");
    out.note = str(card, "health_note");
    return out;
}
