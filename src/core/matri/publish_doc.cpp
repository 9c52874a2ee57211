/*
 * Turns a profile document into the publishing form's starting state, reading the photo first so
 * that it is kept even when the values are not an object.
 */
#include "core/matri/publish_doc.h"

#include "core/util/json_text.h"

PublishDoc readPublishDoc(const json::object &doc) {
    PublishDoc out;
    out.photo = jsontext::textOf(doc, "photo");
    const json::value *values = doc.if_contains("values");
    if (!values || !values->is_object())
        return out;
    for (const auto &entry : values->get_object())
        out.values.insert(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())),
                          jsontext::textOf(entry.value()));
    const json::value *open = values->get_object().if_contains("photo_open");
    // Only a literal JSON false hides the photo; null, 0 or a missing key leave it open.
    out.photoOpen = !(open && open->is_bool() && !open->get_bool());
    return out;
}
