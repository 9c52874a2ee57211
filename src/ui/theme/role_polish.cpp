#include "ui/theme/role_polish.h"

#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QVariant>

namespace {

// The font and palette a widget had before its role changed them.
const char *const keptFontKey = "hudKeptFont";
const char *const keptPaletteKey = "hudKeptPalette";

void keepFontAndPalette(QWidget *widget) {
    if (widget->property(keptFontKey).isValid())
        return;
    widget->setProperty(keptFontKey, widget->font());
    widget->setProperty(keptPaletteKey, widget->palette());
}

void setWeight(QWidget *widget, int weight) {
    QFont font = widget->font();
    if (font.weight() == weight)
        return;
    font.setWeight(QFont::Weight(weight));
    widget->setFont(font);
}

// Lists show through to what is under them, and tint a selected row with the accent; a
// drop-down's list lies on the surface and fills its current entry, as menus of the toolkit do.
void polishItemView(QAbstractItemView *view) {
    QPalette palette = view->palette();
    if (view->inherits("QComboBoxListView")) {
        palette.setColor(QPalette::Base, colors::surface);
        palette.setColor(QPalette::Window, colors::surface);
        view->setPalette(palette);
        return;
    }
    palette.setColor(QPalette::Highlight, colors::accentAt(0.10));
    palette.setColor(QPalette::HighlightedText, colors::accent);
    view->setPalette(palette);
    view->viewport()->setAutoFillBackground(false);
}

} // namespace

bool isTextArea(const QWidget *widget) {
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

void giveBackFontAndPalette(QWidget *widget) {
    const QVariant font = widget->property(keptFontKey);
    if (!font.isValid())
        return;
    widget->setFont(font.value<QFont>());
    widget->setPalette(widget->property(keptPaletteKey).value<QPalette>());
    widget->setProperty(keptFontKey, QVariant());
    widget->setProperty(keptPaletteKey, QVariant());
}

// The colour and weight of a label's role.
void polishLabel(QLabel *label, const QString &role) {
    if (role.isEmpty())
        return;
    keepFontAndPalette(label);
    if (role == QLatin1String("title")) {
        QFont font = label->font();
        font.setPixelSize(19);
        font.setWeight(QFont::Weight(800));
        label->setFont(font);
        return;
    }
    if (role == QLatin1String("label") || role == QLatin1String("late"))
        setWeight(label, 700);
    if (role == QLatin1String("muted") || role == QLatin1String("label"))
        setTextColor(label, colors::muted);
    else if (role == QLatin1String("danger") || role == QLatin1String("late"))
        setTextColor(label, colors::danger);
    else if (role == QLatin1String("soon"))
        setTextColor(label, colors::amber);
}

// A scroll area shows the page under it, and so does the widget it scrolls.
void polishScrollArea(QAbstractScrollArea *area) {
    if (auto *view = qobject_cast<QAbstractItemView *>(area)) {
        polishItemView(view);
        return;
    }
    if (isTextArea(area))
        return;
    area->viewport()->setAutoFillBackground(false);
    if (auto *scroll = qobject_cast<QScrollArea *>(area); scroll && scroll->widget())
        scroll->widget()->setAutoFillBackground(false);
}

// A push button's weight, and its text colours in its palette (what a label inside it draws in).
void polishPushButton(QWidget *button) {
    const ButtonLook look = pushButtonLook(button, QStyle::State_Enabled);
    keepFontAndPalette(button);
    setWeight(button, look.weight);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, look.text);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, look.text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, pushButtonLook(button, {}).text);
    button->setPalette(palette);
}
