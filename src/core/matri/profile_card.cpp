#include "core/matri/profile_card.h"

#include "core/util/data.h"
#include "core/util/option_list.h"

namespace {

// Whether the card says the profile is not clean ("clean" is the value false).
bool markedNotClean(const json::object &card) {
    const json::value *clean = card.if_contains("clean");
    return clean && clean->is_bool() && !clean->get_bool();
}

} // namespace

ProfileCard readProfileCard(const json::object &card, const json::object &opts) {
    ProfileCard out;
    out.id = intOf(card, "id");
    out.name = str(card, "name");
    out.picture = readProfilePicture(card);
    out.verified = isTrue(card, "verified");
    out.age = jsontext::textOf(card, "age");
    out.height = str(card, "height");
    out.city = str(card, "city");
    out.education = str(card, "education");
    out.job = str(card, "job");
    out.religion = str(card, "religion");
    out.community = str(card, "community");
    const std::optional<QString> marital = optStr(card, "marital");
    if (marital && *marital != QLatin1String("never"))
        out.maritalLabel = translatedLabel(opts.if_contains("marital"), *marital);
    out.caseDeclared = !str(card, "court_case").isEmpty() && markedNotClean(card);
    return out;
}
