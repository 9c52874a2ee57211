#pragma once

#include <QString>

class QFont;

// The text as it is drawn in `font`, without the emoji presentation selectors (U+FE0F) that
// draw nothing and cost a font of their own. An emoji the text font lacks is drawn from the
// colour emoji font, which has no glyph for the selector after it; Qt then looks through the
// system's fonts for one and loads such a font in every size of text, only to draw the selector
// hidden, with no width and no ink, and to choose the emoji's picture without it. Such a selector
// is left out, or, in a font with letter spacing, drawn as a combining grapheme joiner of the text
// font where that is drawn alike. A selector after a character of the text font, or one that
// joins a sequence (a zero width joiner or a keycap after it), is kept. Texts without a selector
// come back as they are.
// Only for what is measured and painted: the text a widget keeps, reads out and copies is not
// changed.
QString drawnText(const QString &text, const QFont &font);
