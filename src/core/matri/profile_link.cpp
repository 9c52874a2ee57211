#include "core/matri/profile_link.h"

#include "core/util/data.h"

ProfileLink readProfileLink(const json::object &row) {
    return {jsontext::textOf(row, "id"), str(row, "name")};
}
