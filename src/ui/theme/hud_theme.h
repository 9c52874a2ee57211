#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QEvent;
class QWidget;

// Installs the application's one look (HudStyle over Fusion, a dark palette, the base font);
// the application always uses it, whatever the system's light or dark setting.
void installHudTheme(QApplication &app);
// The same without the icon font, for a start that adds it on a thread of its own (FontLoading)
// and waits for it before the first text is measured.
void installHudStyle(QApplication &app);

// A font of the given size in logical pixels, CSS weight (100..900) and letter spacing.
QFont hudFont(qreal pixelSize, int weight = 400, qreal letterSpacing = 0);

// The text styles of the theme.
QFont titleLargeFont();  // weight 800, spacing 0.6
QFont titleMediumFont(); // weight 700, spacing 0.4
QFont labelMediumFont(); // weight 700, spacing 1.1 (shown in the muted colour)

// Gives a standard control one of the theme's variants, drawn by HudStyle from the property
// "hud": panels "appbar", "card", "dialog", "sheet", "snack", "snack-bad"; buttons "outlined",
// "text", "fab", "chip", "segment", "link", "danger"; labels "muted", "title", "label", "danger",
// "late", "soon".
void setHudRole(QWidget *widget, const QString &role);
// The role a widget was given, empty for none (or no widget).
QString hudRole(const QWidget *widget);

// For widgets that paint themselves in full from the theme's colours and fonts: takes their
// polish event without the style, so that neither the style nor a style sheet above them reads
// each of them (a list repeats such widgets hundreds of times). Returns whether it took the event.
bool takePolish(QWidget *widget, QEvent *event);

// Paints a widget's text (its window-text colour) in the colour.
void setTextColor(QWidget *widget, const QColor &color);
