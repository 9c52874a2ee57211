/*
 * Copies the shared birth, contact and family details out of a card field by field; a DocError
 * from one field loses them all, since nothing partial is returned.
 */
#include "core/matri/shared_details.h"

#include "core/util/data.h"

SharedDetails readSharedDetails(const json::object &card) {
    SharedDetails out;
    out.fullName = str(card, "full_name");
    out.birthDate = str(card, "dob");
    out.birthTime = str(card, "tob");
    out.birthPlace = str(card, "pob");
    out.contactName = str(card, "contact_name");
    out.contactPhone = str(card, "contact_phone");
    out.contactEmail = str(card, "contact_email");
    out.family = str(card, "family");
    return out;
}
