#pragma once

#include <fontconfig/fontconfig.h>

// The toolkit loads each font at each size through fontconfig's FcFontMatch, with a pattern that
// already names the font's file, only to read the rendering settings for it (hinting, antialiasing,
// subpixel order). FcFontMatch scores every font of the system for that (some 400 on a desktop),
// which made the font loads a fifth of the start. The application defines FcFontMatch itself
// (font_matching.cpp); being loaded before fontconfig, its definition is the one the toolkit calls.
//
// A pattern naming a file is matched among the fonts of that file only (and any font without a
// file). That is the same answer: the file is the first thing fontconfig compares, so a font of
// another file never beats one of the named file. Any other pattern, and one whose file no font has, is
// matched among all the fonts as fontconfig does it.
FcPattern *matchAmongNamedFile(FcConfig *config, FcPattern *pattern, FcResult *result);
