#include "ui/theme/button_look.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {

const char *const fillKey = "hudFill";
const char *const textKey = "hudText";
const char *const borderKey = "hudBorder";

// A colour the screen gave the button, in place of the role's.
void takeGiven(const QWidget *button, ButtonLook &look) {
    if (!button)
        return;
    if (const QVariant fill = button->property(fillKey); fill.isValid())
        look.box.fill = fill.value<QColor>();
    if (const QVariant text = button->property(textKey); text.isValid())
        look.text = text.value<QColor>();
    if (const QVariant border = button->property(borderKey); border.isValid())
        look.box.border = border.value<QColor>();
}

// A button that keeps its colours whatever the pointer does: the floating action, a chip, a
// segment, a link.
ButtonLook steadyLook(const QString &role, bool checked) {
    ButtonLook look;
    look.box.radius = 12;
    if (role == QLatin1String("fab")) {
        look.box.fill = colors::accent;
        look.box.radius = 16;
        look.text = colors::onPrimary;
        look.padding = {14, 14, 14, 14};
    } else if (role == QLatin1String("chip")) {
        look.box = {checked ? colors::accentAt(0.18) : colors::fill,
                    checked ? colors::accentAt(0.50) : colors::outline, 1, 20};
        look.text = checked ? colors::accent : colors::onSurface;
        look.padding = {12, 6, 12, 6};
        look.weight = 500;
    } else if (role == QLatin1String("segment")) {
        look.box = {checked ? colors::accentAt(0.18) : QColor(Qt::transparent), colors::accentAt(0.50), 1,
                    12};
        look.text = checked ? colors::accent : colors::muted;
        look.padding = {14, 8, 14, 8};
        look.weight = 700;
    } else { // link
        look.text = colors::accent;
        look.alignLeft = true;
    }
    return look;
}

ButtonLook pushLook(const QString &role, QStyle::State state) {
    const bool enabled = state & QStyle::State_Enabled;
    const bool hovered = enabled && (state & QStyle::State_MouseOver);
    const bool pressed = enabled && (state & QStyle::State_Sunken);
    if (role == QLatin1String("fab") || role == QLatin1String("chip") || role == QLatin1String("segment") ||
        role == QLatin1String("link"))
        return steadyLook(role, state & QStyle::State_On);
    ButtonLook look;
    look.box.radius = 12;
    if (role == QLatin1String("outlined") || role == QLatin1String("text")) {
        const bool outlined = role == QLatin1String("outlined");
        look.box.fill = hovered ? colors::accentAt(0.10) : QColor(Qt::transparent);
        if (outlined) {
            look.box.border = enabled ? colors::accentAt(0.60) : colors::outline;
            look.box.borderWidth = 1;
        }
        look.text = enabled ? colors::accent : colors::muted;
        look.padding = outlined ? QMargins(18, 10, 18, 10) : QMargins(10, 6, 10, 6);
        look.weight = 700;
        return look;
    }
    // A filled button: the accent, or the danger colour for an action that cannot be taken back.
    const QColor base = role == QLatin1String("danger") ? colors::danger : colors::accent;
    look.box.fill = !enabled  ? colors::highest
                    : pressed ? base.darker(112)
                    : hovered ? base.lighter(112)
                              : base;
    look.text = enabled ? colors::onPrimary : colors::muted;
    look.padding = {18, 14, 18, 14};
    return look;
}

} // namespace

void setButtonColors(QWidget *button, const ButtonColors &colors) {
    const auto put = [button](const char *key, const std::optional<QColor> &color) {
        button->setProperty(key, color ? QVariant(*color) : QVariant());
    };
    put(fillKey, colors.fill);
    put(textKey, colors.text);
    put(borderKey, colors.border);
    // The style reads them again, as it does a new role.
    if (button->testAttribute(Qt::WA_WState_Polished)) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    button->update();
}

ButtonLook pushButtonLook(const QWidget *button, QStyle::State state) {
    ButtonLook look = pushLook(hudRole(button), state);
    if (state & QStyle::State_Enabled)
        takeGiven(button, look);
    return look;
}

ButtonLook toolButtonLook(const QWidget *button, QStyle::State state) {
    if (hudRole(button) == QLatin1String("fab"))
        return steadyLook(QStringLiteral("fab"), false);
    const bool enabled = state & QStyle::State_Enabled;
    ButtonLook look;
    look.box.radius = 10;
    look.padding = {4, 4, 4, 4};
    look.text = colors::onSurface;
    if (state & QStyle::State_On) {
        look.box.fill = colors::accentAt(0.18);
        look.text = colors::accent;
    } else if (enabled && (state & QStyle::State_Sunken)) {
        look.box.fill = colors::accentAt(0.18);
    } else if (enabled && (state & QStyle::State_MouseOver)) {
        look.box.fill = colors::accentAt(0.10);
    }
    if (!enabled)
        look.text = colors::muted;
    return look;
}
