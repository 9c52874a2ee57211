/*
 * Holds the two fixed tables that describe the publishing form: its text fields and its choices.
 * Each row ties the key of a value to its English label and to how the value is entered. Both
 * functions hand out a const reference to one shared table, so code that walks a table in order
 * sees the same rows in the same order each time.
 */
#include "ui/screens/matrimony/publish_fields.h"

#include "core/i18n/i18n.h"

// The rows are filled by position, so members left out at the end keep the defaults of
// PublishText: one line, no hint, no special keyboard. To set a later member the earlier ones must
// be spelled out, as contact_phone does with 1, 1 and {} before its keyboard. A row ending in 2,
// 5, such as about, has minLines 2 and maxLines 5.
const std::vector<PublishText> &publishTexts() {
    using P = PublishPlace;
    // Built on the first call and kept until the program ends, so references to the rows stay
    // valid. Rows of the same place stand next to each other; put a new row within its group to
    // keep that.
    static const std::vector<PublishText> texts{
        {"full_name", N_(QStringLiteral("Full name")), P::About},
        {"dob", N_(QStringLiteral("Date of birth")), P::About, 1, 1, QStringLiteral("YYYY-MM-DD")},
        {"tob", N_(QStringLiteral("Time of birth")), P::About, 1, 1, QStringLiteral("HH:MM")},
        {"pob", N_(QStringLiteral("Place of birth")), P::About},
        {"height", N_(QStringLiteral("Height")), P::About},
        {"religion", N_(QStringLiteral("Religion")), P::Religion},
        {"community", N_(QStringLiteral("Community (optional)")), P::Religion},
        {"mother_tongue", N_(QStringLiteral("Mother tongue")), P::Religion},
        {"gotra", N_(QStringLiteral("Gotra")), P::Religion},
        {"manglik", N_(QStringLiteral("Manglik")), P::Religion},
        {"rashi", N_(QStringLiteral("Rashi / nakshatra")), P::Religion},
        {"education", N_(QStringLiteral("Education")), P::Work},
        {"job", N_(QStringLiteral("Occupation")), P::Work},
        {"income", N_(QStringLiteral("Annual income (optional)")), P::Work},
        {"city", N_(QStringLiteral("City")), P::Work},
        {"state", N_(QStringLiteral("State")), P::Work},
        {"country", N_(QStringLiteral("Country")), P::Work},
        {"about", N_(QStringLiteral("About the person")), P::Page, 2, 5},
        {"family", N_(QStringLiteral("Family (shown after both sides accept)")), P::Page, 2, 5},
        {"expectations", N_(QStringLiteral("Looking for")), P::Page, 2, 5},
        {"contact_name", N_(QStringLiteral("Contact person")), P::Contact},
        {"contact_phone",
         N_(QStringLiteral("Contact phone")),
         P::Contact,
         1,
         1,
         {},
         Qt::ImhDialableCharactersOnly},
        {"contact_email",
         N_(QStringLiteral("Contact email")),
         P::Contact,
         1,
         1,
         {},
         Qt::ImhEmailCharactersOnly},
        {"children", N_(QStringLiteral("Children")), P::Past, 1, 1,
         N_(QStringLiteral("None, or how many and who they live with"))},
        {"prev_marriage", N_(QStringLiteral("Earlier marriage (if divorced, widowed or awaiting divorce)")),
         P::Past, 2, 4,
         N_(QStringLiteral("When it took place, when and how it ended (divorce decree or death), and the "
                           "children"))},
        {"history_note",
         N_(QStringLiteral("Details of any case (court, year, what it is about, where it stands)")), P::Past,
         2, 4},
        {"health_note", N_(QStringLiteral("Details (what it is, its treatment, and how it is today)")),
         P::Health, 2, 4},
    };
    return texts;
}

// Two rows may name the same option list and still be separate answers, as their keys differ:
// court_case and fraud_case both use case_opts, med_cond and phys_cond both use health_opts. Only
// diet sets plain.
const std::vector<PublishChoice> &publishChoices() {
    static const std::vector<PublishChoice> choices{
        {"posted_by", N_(QStringLiteral("Who is posting")), "posted_by"},
        {"gender", N_(QStringLiteral("Bride or groom")), "genders"},
        {"marital", N_(QStringLiteral("Marital status")), "marital"},
        {"diet", N_(QStringLiteral("Food habits")), "diets", true},
        {"court_case", N_(QStringLiteral("Any court case (civil, criminal or matrimonial)?")), "case_opts"},
        {"fraud_case", N_(QStringLiteral("Any case or complaint of fraud, cheating, dowry or violence?")),
         "case_opts"},
        {"med_cond", N_(QStringLiteral("Any long-term illness or medical condition?")), "health_opts"},
        {"phys_cond", N_(QStringLiteral("Any physical disability or condition?")), "health_opts"},
        {"health_open", N_(QStringLiteral("Open to a partner with a medical or physical condition?")),
         "open_opts"},
    };
    return choices;
}
