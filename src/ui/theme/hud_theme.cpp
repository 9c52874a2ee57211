#include "ui/theme/hud_theme.h"

#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

QString rgba(const QColor &c, qreal opacity = 1.0) {
    const QColor o = colors::withOpacity(c, opacity);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(o.red()).arg(o.green()).arg(o.blue()).arg(o.alpha());
}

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

// Tool tips and the panels chosen by their role: bars, cards, dialogs, sheets, snack bars, text roles.
QString surfacesSheet() {
    return QStringLiteral(R"(
QToolTip { background: %S; color: %T; border: 1px solid %L; border-radius: 8px; padding: 4px 8px; }

*[hud="appbar"] { background: %B; border: none; border-bottom: 1px solid A35; }
*[hud="appbar"] QLabel[hud="title"] { font-size: 19px; font-weight: 800; }
*[hud="card"] { background: S92; border: 1px solid A30; border-radius: 16px; }
*[hud="dialog"] { background: %S; border: 1px solid A35; border-radius: 18px; }
*[hud="sheet"] { background: %S; border: 1px solid A35;
  border-top-left-radius: 22px; border-top-right-radius: 22px; }
*[hud="snack"] { background: %F; color: #E7ECFA; border: 1px solid A50; border-radius: 12px; }
*[hud="snack-bad"] { background: %D; color: #E7ECFA; border: 1px solid A50; border-radius: 12px; }
QLabel[hud="muted"] { color: %M; }
QLabel[hud="label"] { color: %M; font-weight: 700; }
QLabel[hud="danger"] { color: %D; }
QLabel[hud="late"] { color: %D; font-weight: 700; }
QLabel[hud="soon"] { color: %Y; }
)");
}

// Text inputs and drop-downs.
QString inputsSheet() {
    return QStringLiteral(R"(
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit,
QDateTimeEdit {
  background: %F; color: %T; border: 1px solid %L; border-radius: 12px; padding: 6px 12px;
  selection-background-color: %A; selection-color: %O;
}
QTextEdit, QPlainTextEdit { padding: 6px; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QDateEdit:focus, QTimeEdit:focus, QDateTimeEdit:focus { border: 2px solid %A; }
QLineEdit:disabled, QComboBox:disabled { color: %M; }
QComboBox::drop-down { border: none; width: 28px; }
QComboBox::down-arrow { image: url(:/assets/theme/down.png); width: 12px; height: 12px; }
QComboBox QAbstractItemView { background: %S; color: %T; border: 1px solid %L;
  selection-background-color: A10; selection-color: %A; outline: none; }
)");
}

// Push buttons in their roles, and tool buttons.
QString buttonsSheet() {
    return QStringLiteral(R"(
QPushButton { background: %A; color: %O; border: none; border-radius: 12px; padding: 14px 18px;
  font-weight: 800; }
QPushButton:hover { background: AHOVER; }
QPushButton:pressed { background: APRESS; }
QPushButton:disabled { background: %H; color: %M; }
QPushButton[hud="outlined"] { background: transparent; color: %A; border: 1px solid A60;
  font-weight: 700; padding: 10px 18px; }
QPushButton[hud="outlined"]:hover { background: A10; }
QPushButton[hud="text"] { background: transparent; color: %A; border: none; padding: 6px 10px;
  font-weight: 700; }
QPushButton[hud="text"]:hover { background: A10; }
QPushButton[hud="outlined"]:disabled, QPushButton[hud="text"]:disabled { color: %M; border-color: %L; }
QPushButton[hud="fab"], QToolButton[hud="fab"] { background: %A; color: %O; border: none;
  border-radius: 16px; padding: 14px; }
QPushButton[hud="chip"] { background: %F; color: %T; border: 1px solid %L; border-radius: 20px;
  padding: 6px 12px; font-weight: 500; }
QPushButton[hud="chip"]:checked { background: A18; color: %A; border-color: A50; }
QPushButton[hud="segment"] { background: transparent; color: %M; border: 1px solid A50;
  border-radius: 12px; padding: 8px 14px; font-weight: 700; }
QPushButton[hud="segment"]:checked { background: A18; color: %A; }
QPushButton[hud="link"], QPushButton[hud="link"]:hover, QPushButton[hud="link"]:pressed {
  background: transparent; color: %A; border: none; padding: 0; text-align: left; }

QToolButton { background: transparent; color: %T; border: none; border-radius: 10px; padding: 4px; }
QToolButton:hover { background: A10; }
QToolButton::menu-indicator { image: none; width: 0; }
QToolButton:pressed { background: A18; }
QToolButton:checked { color: %A; background: A18; }
)");
}

// Menus, lists, dividers, progress bars, check boxes and radio buttons.
QString listsSheet() {
    return QStringLiteral(R"(
QMenu { background: %S; color: %T; border: 1px solid %L; border-radius: 12px; padding: 6px; }
QMenu::item { padding: 8px 18px; border-radius: 8px; }
QMenu::item:selected { background: A10; color: %A; }
QMenu::separator { height: 1px; background: %L; margin: 4px 8px; }

QListView, QListWidget, QTreeView, QTableView { background: transparent; color: %T; border: none;
  outline: none; }
QListView::item:selected, QListWidget::item:selected, QTreeView::item:selected,
QTableView::item:selected { background: A10; color: %A; }
QHeaderView::section { background: %B; color: %M; border: none; border-bottom: 1px solid %L; padding: 6px; }

QProgressBar { background: %H; border: none; border-radius: 4px; color: %T; text-align: center; }
QProgressBar::chunk { background: %A; border-radius: 4px; }

QCheckBox, QRadioButton { color: %T; spacing: 8px; }
QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid W38; border-radius: 5px;
  background: transparent; }
QCheckBox::indicator:checked { background: %A; border-color: %A; image: url(:/assets/theme/check.png); }
QRadioButton::indicator { width: 16px; height: 16px; border: 2px solid W38; border-radius: 10px; }
QRadioButton::indicator:checked { background: %A; border-color: %A; }
)");
}

// Tabs, the navigation rail and bar, scroll areas and sliders.
QString navigationSheet() {
    return QStringLiteral(R"(
QTabWidget::pane { border: none; }
QTabBar { background: %B; }
QTabBar::tab { background: transparent; color: %M; padding: 10px 14px; border: none;
  border-bottom: 2px solid transparent; font-size: 11px; font-weight: 500; }
QTabBar::tab:selected { color: %A; font-weight: 800; background: A20; border-bottom: 2px solid %A; }
QTabBar::tab:hover:!selected { color: %T; }

*[hud="navrail"], *[hud="navbar"] { background: %B; }
*[hud="navrail"] QToolButton, *[hud="navbar"] QToolButton { color: %M; font-size: 11px; }
*[hud="navrail"] QToolButton:checked { color: %A; background: A18; font-weight: 800; }
*[hud="navbar"] QToolButton:checked { color: %A; background: A20; font-weight: 800; }

QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }
QScrollBar::handle { background: %L; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: A50; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QSlider::groove:horizontal { background: %L; height: 4px; border-radius: 2px; }
QSlider::sub-page:horizontal { background: A35; border-radius: 2px; }
QSlider::handle:horizontal { background: %A; width: 16px; margin: -6px 0; border-radius: 8px; }
)");
}

QString hudStyleSheet() {
    // Placeholders: %A accent, %O on-primary, %S surface, %T on-surface, %M muted, %H highest,
    // %L outline, %B bar, %F fill, %D danger, %Y amber; A10…A60 the accent at 10…60 %, S92 the surface at
    // 92 %, W38 white at 38 %.
    QString css = surfacesSheet() + inputsSheet() + buttonsSheet() + listsSheet() + navigationSheet();
    const std::pair<const char *, QString> fills[] = {
        {"A10", rgba(colors::accent, 0.10)},
        {"A18", rgba(colors::accent, 0.18)},
        {"A20", rgba(colors::accent, 0.20)},
        {"A30", rgba(colors::accent, 0.30)},
        {"A35", rgba(colors::accent, 0.35)},
        {"A50", rgba(colors::accent, 0.50)},
        {"A60", rgba(colors::accent, 0.60)},
        {"AHOVER", rgba(colors::accent.lighter(112))},
        {"APRESS", rgba(colors::accent.darker(112))},
        {"S92", rgba(colors::surface, 0.92)},
        {"W38", rgba(Qt::white, 0.38)},
        {"%A", rgba(colors::accent)},
        {"%O", rgba(colors::onPrimary)},
        {"%S", rgba(colors::surface)},
        {"%T", rgba(colors::onSurface)},
        {"%M", rgba(colors::muted)},
        {"%H", rgba(colors::highest)},
        {"%L", rgba(colors::outline)},
        {"%B", rgba(colors::bar)},
        {"%F", rgba(colors::fill)},
        {"%D", rgba(colors::danger)},
        {"%Y", rgba(colors::amber)},
    };
    for (const auto &[name, value] : fills)
        css.replace(QLatin1String(name), value);
    return css;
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

HudTheme buildHudTheme() {
    return {hudPalette(), hudStyleSheet()};
}

void installHudTheme(QApplication &app) {
    registerIconFont(); // before any text is measured: a font added later drops every loaded one
    installHudStyle(app);
}

void installHudStyle(QApplication &app) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const HudTheme theme = buildHudTheme();
    QApplication::setPalette(theme.palette);
    QFont base = QApplication::font();
    base.setPointSizeF(14 * 0.75);
    base.setFamilies(hudFamilies(base.family()));
    QApplication::setFont(base);
    app.setStyleSheet(theme.styleSheet);
}

void setHudRole(QWidget *widget, const QString &role) {
    if (widget->property("hud").toString() == role)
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
