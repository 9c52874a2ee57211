#include "core/matri/milan.h"

#include "core/util/data.h"
#include "core/util/json_text.h"

Milan readMilan(const json::object &milan) {
    Milan out;
    out.total = jsontext::textOf(milan, "total");
    out.max = jsontext::textOf(milan, "max");
    out.verdict = str(milan, "verdict");
    for (const json::value &koota : listOf(milan, "kootas")) {
        if (!koota.is_array() || koota.get_array().size() < 3)
            continue;
        const json::array &k = koota.get_array();
        out.kootas.push_back({jsontext::textOf(k[0]), jsontext::textOf(k[1]), jsontext::textOf(k[2])});
    }
    out.nadiDosha = isTrue(milan, "nadi_dosha");
    out.bhakootDosha = isTrue(milan, "bhakoot_dosha");
    out.manglikMatch = str(milan, "manglik_match");
    return out;
}
