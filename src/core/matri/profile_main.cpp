#include "core/matri/profile_main.h"

#include "core/matri/profile_option.h"
#include "core/util/data.h"

namespace {

std::optional<ProfileBadge> readBadge(const json::object &doc) {
    const json::value *badge = doc.if_contains("badge");
    if (!badge || !badge->is_object())
        return std::nullopt;
    return ProfileBadge{str(badge->get_object(), "date"), textsOf(badge->get_object(), "cleared")};
}

} // namespace

ProfileMain readProfileMain(const json::object &doc) {
    const json::object &card = objOf(doc, "card");
    ProfileMain out;
    out.name = str(card, "name");
    out.picture = readProfilePicture(card);
    out.verified = isTrue(card, "verified");
    out.genderLabel = profileOptionLabel(doc, "genders", str(card, "gender"));
    out.age = jsontext::textOf(card, "age");
    out.height = str(card, "height");
    out.city = str(card, "city");
    out.state = str(card, "state");
    out.postedByLabel = profileOptionLabel(doc, "posted_by", str(card, "posted_by"));
    out.badge = readBadge(doc);
    out.about = str(card, "about");
    out.maritalLabel = profileOptionLabel(doc, "marital", str(card, "marital"));
    out.religion = str(card, "religion");
    out.community = str(card, "community");
    out.motherTongue = str(card, "mother_tongue");
    out.gotra = str(card, "gotra");
    out.manglik = str(card, "manglik");
    out.rashi = str(card, "rashi");
    out.diet = str(card, "diet");
    out.education = str(card, "education");
    out.job = str(card, "job");
    out.income = str(card, "income");
    out.country = str(card, "country");
    out.expectations = str(card, "expectations");
    return out;
}
