#ifdef EVENTS_FONTCONFIG

#include "ui/theme/font_matching.h"

#include <cstring>
#include <memory>

namespace {

struct SetDeleter {
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
using OwnedSet = std::unique_ptr<FcFontSet, SetDeleter>;

struct ConfigRelease {
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using HeldConfig = std::unique_ptr<FcConfig, ConfigRelease>;

// The fonts fontconfig matches against, in its order: the system's, then the application's.
int fontSets(FcConfig *config, FcFontSet *(&sets)[2]) {
    int count = 0;
    for (const FcSetName name : {FcSetSystem, FcSetApplication})
        if (FcFontSet *set = FcConfigGetFonts(config, name))
            sets[count++] = set;
    return count;
}

// Whether a font may be the best for a pattern naming file: it is of that file, or has none (and
// so ties with the fonts of that file on it).
bool mayBeOfFile(const FcPattern *font, const FcChar8 *file) {
    FcChar8 *fontFile = nullptr;
    return FcPatternGetString(font, FC_FILE, 0, &fontFile) != FcResultMatch ||
           std::strcmp(reinterpret_cast<const char *>(fontFile), reinterpret_cast<const char *>(file)) == 0;
}

// The fonts of those sets that may be the best for a pattern naming file, in the same order.
OwnedSet fontsOfFile(FcFontSet *const *sets, int count, const FcChar8 *file) {
    OwnedSet found(FcFontSetCreate());
    for (int s = 0; found && s < count; ++s) {
        for (int i = 0; i < sets[s]->nfont; ++i) {
            FcPattern *font = sets[s]->fonts[i];
            if (!mayBeOfFile(font, file))
                continue;
            FcPatternReference(font);
            if (!FcFontSetAdd(found.get(), font)) {
                FcPatternDestroy(font);
                return nullptr;
            }
        }
    }
    return found;
}

} // namespace

FcPattern *matchAmongNamedFile(FcConfig *config, FcPattern *pattern, FcResult *result) {
    *result = FcResultNoMatch;
    const HeldConfig held(FcConfigReference(config)); // the current one when config is null
    if (!held)
        return nullptr;
    FcFontSet *sets[2] = {};
    const int count = fontSets(held.get(), sets);
    FcChar8 *file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) {
        if (const OwnedSet ofFile = fontsOfFile(sets, count, file); ofFile && ofFile->nfont > 0) {
            FcFontSet *only[] = {ofFile.get()};
            return FcFontSetMatch(held.get(), only, 1, pattern, result);
        }
    }
    return FcFontSetMatch(held.get(), sets, count, pattern, result);
}

// fontconfig's own entry point, answered here for every caller in the process.
FcPattern *FcFontMatch(FcConfig *config, FcPattern *pattern, FcResult *result) {
    return matchAmongNamedFile(config, pattern, result);
}

#endif // EVENTS_FONTCONFIG
