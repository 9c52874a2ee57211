#pragma once

#include <QFont>

// The sizes of the application's text, from the smallest to the largest. Every text picks one
// of them, so that texts of one kind look alike on every screen.
enum class TextSize {
    Badge,    // a count drawn on an icon
    Caption,  // section heads, pills, the labels of figures, small notes
    Small,    // second lines of a row, notes under a field, buttons inside cards
    Body,     // the application's own size: running text, titles of rows
    Title,    // titles of cards and panels
    Headline, // headings of pages and big figures
    Display,  // a big emoji or the one line a screen is about
};

// The size in logical pixels.
qreal textPixels(TextSize size);

// The theme's font at the size, with a CSS weight (100..900) and letter spacing.
QFont textFont(TextSize size, int weight = 400, qreal letterSpacing = 0);
