#include "ui/theme/hud_theme.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_style.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace {

QPalette hudPalette() {
    QPalette p;
    const auto all = [&p](QPalette::ColorRole role, const QColor &c) { p.setColor(role, c); };
    all(QPalette::Window, colors::page);
    all(QPalette::WindowText, colors::onSurface);
    all(QPalette::Base, colors::fill);
    all(QPalette::AlternateBase, colors::highest);
    all(QPalette::Text, colors::onSurface);
    all(QPalette::PlaceholderText, colors::muted);
    all(QPalette::Button, colors::surface);
    all(QPalette::ButtonText, colors::onSurface);
    all(QPalette::BrightText, colors::danger);
    all(QPalette::Highlight, colors::accent);
    all(QPalette::HighlightedText, colors::onPrimary);
    all(QPalette::ToolTipBase, colors::surface);
    all(QPalette::ToolTipText, colors::onSurface);
    all(QPalette::Link, colors::accent);
    all(QPalette::LinkVisited, colors::gold);
    all(QPalette::Light, colors::highest);
    all(QPalette::Midlight, colors::outline);
    all(QPalette::Mid, colors::outline);
    all(QPalette::Dark, colors::bar);
    all(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, colors::muted);
    p.setColor(QPalette::Disabled, QPalette::Highlight, colors::outline);
    return p;
}

// The font families of the application's text: a text font without emoji, then the colour emoji
// font, so that an emoji is drawn in colour straight from it (the system's fallback search, slow
// and apt to pick a font with monochrome outlines, is left for what neither has), then the
// system's own family where the first two are missing.
QStringList hudFamilies(const QString &systemFamily) {
    QStringList families = {QStringLiteral("Noto Sans"), QStringLiteral("Noto Color Emoji")};
    if (!families.contains(systemFamily))
        families.append(systemFamily);
    return families;
}

} // namespace

QFont hudFont(qreal pixelSize, int weight, qreal letterSpacing) {
    QFont font = QApplication::font();
    // Sizes are logical pixels; a point is 4/3 of one at the standard 96 dots per inch.
    font.setPointSizeF(pixelSize * 0.75);
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont titleLargeFont() {
    return textFont(TextSize::Headline, 800, 0.6);
}

QFont titleMediumFont() {
    return textFont(TextSize::Title, 700, 0.4);
}

QFont labelMediumFont() {
    return textFont(TextSize::Caption, 700, 1.1);
}

void installHudTheme(QApplication &app) {
    registerIconFont(); // before any text is measured: a font added later drops every loaded one
    installHudStyle(app);
}

void installHudStyle(QApplication &) {
    QApplication::setStyle(new HudStyle);
    QApplication::setPalette(hudPalette());
    QFont base = QApplication::font();
    base.setPointSizeF(14 * 0.75);
    base.setFamilies(hudFamilies(base.family()));
    QApplication::setFont(base);
}

QString hudRole(const QWidget *widget) {
    return widget ? widget->property("hud").toString() : QString();
}

void setHudRole(QWidget *widget, const QString &role) {
    if (hudRole(widget) == role)
        return; // the style has read this role already, or will when it polishes the widget
    widget->setProperty("hud", role);
    widget->style()->unpolish(widget); // forgets what the style read of the widget
    // A widget not polished yet takes its role when it is.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->polish(widget);
    widget->update();
}

bool takePolish(QWidget *widget, QEvent *event) {
    if (event->type() != QEvent::Polish)
        return false;
    widget->setAttribute(Qt::WA_WState_Polished);
    return true;
}

void setTextColor(QWidget *widget, const QColor &color) {
    QPalette pal = widget->palette();
    // A label inside a button (a tappable card, a stage's head) draws in the button's text role.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, color);
    widget->setPalette(pal);
}
