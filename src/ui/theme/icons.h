#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QLabel;
class QAbstractButton;
class QToolButton;
class QWidget;

// Icons of the Material Icons font, by the icon's name (the font draws names as ligatures).

// The font at the given size in pixels; loaded from the resources once.
QFont iconFont(int pixelSize);

// Adds the icon font to the font database now, after the system's fonts (read first if they were
// not yet). Adding a font empties the calling thread's cache of loaded fonts, so it is done before
// the first text is measured, or on a thread of its own (FontLoading). Safe from any thread.
void registerIconFont();

// An icon painted from the glyph at any size; disabled, it is drawn in the muted colour.
QIcon icon(const QString &name, const QColor &color);

// Puts the glyph, size pixels high, before the button's text with a clear gap after it (the
// style's own gap between an icon and its text is too narrow for the theme's glyphs).
void setLeadingIcon(QAbstractButton *button, const QString &name, const QColor &color, int size = 18);

// A picture of the glyph, size pixels square (device pixel ratio dpr); kept for the next asking.
QPixmap iconPixmap(const QString &name, int size, const QColor &color, qreal dpr = 1.0);

// Starts drawing that picture on another thread, so that asking for it later finds it drawn.
void prepareIconPixmap(const QString &name, int size, const QColor &color, qreal dpr = 1.0);

// A label showing the glyph at size pixels (a GlyphLabel); its accessible name is empty unless given.
QLabel *iconLabel(const QString &name, int size, const QColor &color, QWidget *parent = nullptr);

// An icon-only button whose tooltip and accessible name are both the given (translated) text.
QToolButton *iconButton(const QString &name, const QString &tooltip, QWidget *parent = nullptr, int size = 22,
                        const QColor &color = {});
