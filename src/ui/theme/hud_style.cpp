#include "ui/theme/hud_style.h"

#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/control_painting.h"
#include "ui/theme/hud_theme.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Spacing inside a text input (left and right, top and bottom), and the width of a drop-down's
// arrow.
constexpr int inputHPadding = 12;
constexpr int inputVPadding = 6;
constexpr int comboArrowWidth = 28;
// The width of a number field's up and down buttons, one over the other at its end.
constexpr int spinButtonsWidth = 20;
// Spacing inside a text area, within its border.
constexpr int textAreaPadding = 6;

QString roleOf(const QWidget *widget) {
    return widget ? widget->property("hud").toString() : QString();
}

bool isTextArea(const QWidget *widget) {
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

// A text area or a number field: its border, which shows the focus, is not repainted by the
// widget itself when the focus comes or goes.
bool showsFocusInBorder(const QWidget *widget) {
    return isTextArea(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool isComboPopup(const QWidget *widget) {
    return widget && widget->inherits("QComboBoxPrivateContainer");
}

// The font and palette a widget had before its role changed them, given back when the style
// lets it go (a new role, another style).
const char *const keptFontKey = "hudKeptFont";
const char *const keptPaletteKey = "hudKeptPalette";

void keepFontAndPalette(QWidget *widget) {
    if (widget->property(keptFontKey).isValid())
        return;
    widget->setProperty(keptFontKey, widget->font());
    widget->setProperty(keptPaletteKey, widget->palette());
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

void setWeight(QWidget *widget, int weight) {
    QFont font = widget->font();
    if (font.weight() == weight)
        return;
    font.setWeight(QFont::Weight(weight));
    widget->setFont(font);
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
    palette.setColor(QPalette::Highlight, colors::withOpacity(colors::accent, 0.10));
    palette.setColor(QPalette::HighlightedText, colors::accent);
    view->setPalette(palette);
    view->viewport()->setAutoFillBackground(false);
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

} // namespace

HudStyle::HudStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void HudStyle::polish(QWidget *widget) {
    QProxyStyle::polish(widget);
    const QString role = roleOf(widget);
    if (!role.isEmpty() && !qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QLabel *>(widget)) {
        widget->setAttribute(Qt::WA_StyledBackground);
        // A frame measures its border again (its contents sit inside the panel's border).
        if (auto *frame = qobject_cast<QFrame *>(widget))
            frame->setFrameStyle(frame->frameStyle());
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        polishLabel(label, role);
    } else if (qobject_cast<QPushButton *>(widget)) {
        polishPushButton(widget);
    } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        tabs->setAttribute(Qt::WA_StyledBackground);
        tabs->setAttribute(Qt::WA_Hover);
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        // A menu that draws its entries from a style sheet of its own tints its selected one too.
        QPalette palette = menu->palette();
        palette.setColor(QPalette::Highlight, colors::withOpacity(colors::accent, 0.10));
        palette.setColor(QPalette::HighlightedText, colors::accent);
        menu->setPalette(palette);
    }
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        polishScrollArea(area);
    if (isComboPopup(widget)) { // a window of its own, whose background the system fills
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colors::surface);
        widget->setPalette(palette);
        widget->installEventFilter(this);
    }
    if (showsFocusInBorder(widget))
        widget->installEventFilter(this);
}

void HudStyle::unpolish(QWidget *widget) {
    if (showsFocusInBorder(widget) || isComboPopup(widget))
        widget->removeEventFilter(this);
    giveBackFontAndPalette(widget);
    QProxyStyle::unpolish(widget);
}

bool HudStyle::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        widget->update(); // the border shows the focus
    } else if (event->type() == QEvent::Hide && isComboPopup(widget)) {
        // A drop-down takes the keyboard back when its list closes. In the zoomed window the list
        // is an item of the window's scene, and the focus would otherwise go nowhere (the next
        // Escape would not reach the dialog, nor Tab the next field). It is taken once the event
        // that closed the list is over: taken during a key's event, the scene would hand that
        // key on to the drop-down too (an Escape that closed the list would close the dialog).
        if (auto *box = qobject_cast<QComboBox *>(widget->parentWidget())) {
            QTimer::singleShot(0, box, [box] {
                if (box->isVisible() && !box->hasFocus())
                    box->setFocus(Qt::PopupFocusReason);
            });
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

void HudStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
    switch (element) {
    case PE_Widget:
        if (paintRolePanel(*painter, widget, option->rect))
            return;
        break;
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->lineWidth > 0)
            paintBox(*painter, option->rect, inputBox(option->state));
        return;
    case PE_FrameLineEdit:
    case PE_FrameMenu:
    case PE_FrameTabBarBase:
    case PE_FrameTabWidget:
        return;
    case PE_PanelMenu:
        paintBox(*painter, option->rect, {colors::surface, colors::outline, 1, 12});
        return;
    case PE_PanelTipLabel:
        paintBox(*painter, option->rect, {colors::surface, colors::outline, 1, 8});
        return;
    case PE_IndicatorCheckBox:
        paintCheckIndicator(*painter, *option);
        return;
    case PE_IndicatorRadioButton:
        paintRadioIndicator(*painter, *option);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void HudStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const {
    switch (element) {
    case CE_PushButton:
        drawPushButton(option, painter, widget);
        return;
    case CE_MenuItem:
        // A drop-down's list shows its entries as the toolkit's menus do, the current one filled.
        if (qobject_cast<const QComboBox *>(widget))
            break;
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            paintMenuItem(*painter, *item, *this, widget);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            paintTabShape(*painter, *tab);
            return;
        }
        break;
    case CE_TabBarTabLabel:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            paintTabLabel(*painter, *tab);
            return;
        }
        break;
    case CE_ProgressBarGroove:
        paintBox(*painter, option->rect, {colors::highest, Qt::transparent, 0, 4});
        return;
    case CE_ProgressBarContents:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            paintProgressChunk(*painter, *bar);
            return;
        }
        break;
    case CE_ProgressBarLabel:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
            bar && bar->textVisible) {
            painter->save();
            painter->setPen(colors::onSurface);
            painter->drawText(bar->rect, Qt::AlignCenter | Qt::TextSingleLine, bar->text);
            painter->restore();
        }
        return;
    case CE_ShapedFrame:
        if (isTextArea(widget)) {
            paintBox(*painter, option->rect, inputBox(option->state));
            return;
        }
        if (isComboPopup(widget)) {
            paintBox(*painter, option->rect, {Qt::transparent, colors::outline, 1, 0});
            return;
        }
        if (qobject_cast<const QAbstractScrollArea *>(widget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void HudStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                  QPainter *painter, const QWidget *widget) const {
    switch (control) {
    case CC_ToolButton:
        drawToolButton(option, painter, widget);
        return;
    case CC_ScrollBar:
        drawScrollBar(option, painter);
        return;
    case CC_ComboBox:
        drawComboBox(option, painter, widget);
        return;
    case CC_SpinBox:
        drawSpinBox(option, painter, widget);
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void HudStyle::drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const {
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button)
        return;
    const ButtonLook look = pushButtonLook(widget, option->state);
    paintBox(*painter, option->rect, look.box);
    QStyleOptionButton label = *button;
    label.rect = option->rect.marginsRemoved(look.padding);
    label.palette.setColor(QPalette::ButtonText, look.text);
    label.state &= ~(State_Sunken | State_On); // the label stays in place when pressed
    if (look.alignLeft && label.icon.isNull()) {
        painter->save();
        painter->setPen(look.text);
        painter->drawText(QStyle::visualRect(label.direction, option->rect, label.rect),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label.text);
        painter->restore();
    } else {
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
    }
    if (option->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect;
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

void HudStyle::drawToolButton(const QStyleOptionComplex *option, QPainter *painter,
                              const QWidget *widget) const {
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!button)
        return;
    const ButtonLook look = toolButtonLook(widget, option->state);
    paintBox(*painter, option->rect, look.box);
    QStyleOptionToolButton label = *button;
    label.rect = option->rect.marginsRemoved(look.padding);
    label.palette.setColor(QPalette::ButtonText, look.text);
    label.state &= ~(State_Sunken | State_On);
    QProxyStyle::drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

void HudStyle::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter) const {
    const QRect handle = scrollBarPart(option, SC_ScrollBarSlider);
    if (handle.isEmpty())
        return;
    const bool hovered =
        (option->state & State_MouseOver) && (option->activeSubControls & SC_ScrollBarSlider);
    const QColor colour = hovered ? colors::withOpacity(colors::accent, 0.50) : colors::outline;
    paintBox(*painter, handle, {colour, Qt::transparent, 0, 4});
}

void HudStyle::drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const {
    paintBox(*painter, option->rect, inputBox(option->state));
    paintComboArrow(*painter, comboBoxPart(option, SC_ComboBoxArrow, widget));
}

QRect HudStyle::scrollBarPart(const QStyleOptionComplex *option, SubControl sub) const {
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!bar)
        return {};
    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    const int minimum = pixelMetric(PM_ScrollBarSliderMin, option);
    const int handle = range > 0
                           ? int(std::clamp<qint64>(qint64(length) * bar->pageStep / (range + bar->pageStep),
                                                    std::min(minimum, length), length))
                           : length;
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                              length - handle, bar->upsideDown);
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(r.left() + from, r.top(), size, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), size);
    };
    QRect part;
    switch (sub) {
    case SC_ScrollBarGroove:
        part = r;
        break;
    case SC_ScrollBarSlider:
        part = along(start, handle);
        break;
    case SC_ScrollBarSubPage:
        part = along(0, start);
        break;
    case SC_ScrollBarAddPage:
        part = along(start + handle, length - start - handle);
        break;
    default:
        return {}; // no arrows
    }
    return visualRect(bar->direction, r, part);
}

QRect HudStyle::comboBoxPart(const QStyleOptionComplex *option, SubControl sub, const QWidget *widget) const {
    const QRect r = option->rect;
    const QRect arrow(r.right() - comboArrowWidth, r.top() + 1, comboArrowWidth, r.height() - 2);
    switch (sub) {
    case SC_ComboBoxFrame:
        return r;
    case SC_ComboBoxArrow:
        return visualRect(option->direction, r, arrow);
    case SC_ComboBoxEditField:
        return visualRect(option->direction, r,
                          QRect(QPoint(r.left() + 1 + inputHPadding, r.top() + 1 + inputVPadding),
                                QPoint(arrow.left() - 1, r.bottom() - 1 - inputVPadding)));
    default:
        return QProxyStyle::subControlRect(CC_ComboBox, option, sub, widget);
    }
}

void HudStyle::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                           const QWidget *widget) const {
    paintBox(*painter, option->rect, inputBox(option->state));
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const std::pair<SubControl, PrimitiveElement> arrows[] = {{SC_SpinBoxUp, PE_IndicatorArrowUp},
                                                              {SC_SpinBoxDown, PE_IndicatorArrowDown}};
    for (const auto &[part, arrow] : arrows) {
        QStyleOption step = *option;
        step.rect = spinBoxPart(option, part, widget).adjusted(4, 2, -4, -2);
        const bool enabled = spin->stepEnabled & (part == SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled
                                                                       : QAbstractSpinBox::StepDownEnabled);
        const QColor colour = enabled && (option->state & State_Enabled) ? colors::onSurface : colors::muted;
        for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            step.palette.setColor(role, colour);
        QProxyStyle::drawPrimitive(arrow, &step, painter, widget);
    }
}

QRect HudStyle::spinBoxPart(const QStyleOptionComplex *option, SubControl sub, const QWidget *widget) const {
    const QRect r = option->rect;
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    const bool buttons = spin && spin->buttonSymbols != QAbstractSpinBox::NoButtons;
    const QRect room = r.adjusted(1, 1, -1, -1);
    const QRect column(room.right() - spinButtonsWidth + 1, room.top(), spinButtonsWidth, room.height());
    switch (sub) {
    case SC_SpinBoxFrame:
        return r;
    case SC_SpinBoxEditField:
        return visualRect(option->direction, r,
                          QRect(QPoint(room.left() + inputHPadding, room.top() + inputVPadding),
                                QPoint(buttons ? column.left() - 1 : room.right() - inputHPadding,
                                       room.bottom() - inputVPadding)));
    case SC_SpinBoxUp:
        return buttons ? visualRect(option->direction, r, column.adjusted(0, 0, 0, -column.height() / 2))
                       : QRect();
    case SC_SpinBoxDown:
        return buttons ? visualRect(option->direction, r, column.adjusted(0, column.height() / 2, 0, 0))
                       : QRect();
    default:
        return QProxyStyle::subControlRect(CC_SpinBox, option, sub, widget);
    }
}

QRect HudStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const {
    switch (element) {
    case SE_LineEditContents:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->lineWidth > 0)
            return option->rect.adjusted(1 + inputHPadding, 1 + inputVPadding, -1 - inputHPadding,
                                         -1 - inputVPadding);
        return option->rect;
    case SE_ShapedFrameContents:
        if (const QMargins border = rolePanelInset(widget); !border.isNull())
            return option->rect.marginsRemoved(border);
        return QProxyStyle::subElementRect(element, option, widget);
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        return option->rect;
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QRect HudStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                               const QWidget *widget) const {
    switch (control) {
    case CC_ScrollBar:
        return scrollBarPart(option, sub);
    case CC_ComboBox:
        return comboBoxPart(option, sub, widget);
    case CC_SpinBox:
        return spinBoxPart(option, sub, widget);
    case CC_ToolButton:
        if (sub == SC_ToolButton)
            return option->rect;
        if (sub == SC_ToolButtonMenu)
            return {};
        break;
    default:
        break;
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QSize HudStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                 const QWidget *widget) const {
    switch (type) {
    case CT_PushButton: {
        const ButtonLook look = pushButtonLook(widget, option->state | State_Enabled);
        const int border = 2 * int(look.box.borderWidth);
        return size.grownBy(look.padding) + QSize(border, border);
    }
    case CT_ToolButton:
        // Three pixels of room beyond the padding, as tool buttons have always had here.
        return size.grownBy(toolButtonLook(widget, State_Enabled).padding) + QSize(3, 3);
    case CT_LineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->lineWidth > 0)
            return size + QSize(2 * (1 + inputHPadding), 2 * (1 + inputVPadding));
        return size;
    case CT_SpinBox:
        return size + QSize(2 * (1 + inputHPadding) + spinButtonsWidth, 2 * (1 + inputVPadding));
    case CT_ComboBox:
        return size + QSize(2 * (1 + inputHPadding) + comboArrowWidth, 2 * (1 + inputVPadding));
    case CT_MenuItem:
        if (qobject_cast<const QComboBox *>(widget))
            break; // a drop-down's entries, as the toolkit's menus size them
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                return {size.width(), 9};
            int width = size.width() + 2 * menuItemHPadding;
            if (item->menuHasCheckableItems || item->maxIconWidth > 0)
                width += std::max(item->maxIconWidth, 16) + menuColumnGap;
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                width += 16;
            return {width, std::max(size.height(), item->fontMetrics.height()) + 2 * menuItemVPadding};
        }
        break;
    case CT_TabBarTab:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            // As wide as the text in bold, and as tall as a line of the bar's own font (what the
            // bar measured), so that a bar of small tabs has the height of a line of text.
            QSize text = QFontMetrics(tabFont(true)).size(Qt::TextShowMnemonic, tab->text);
            if (!tab->icon.isNull())
                text = QSize(text.width() + tab->iconSize.width() + 5,
                             std::max(text.height(), tab->iconSize.height()));
            return QSize(text.width(), std::max(text.height(), size.height())) + QSize(28, 22);
        }
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int HudStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return 8;
    case PM_ScrollBarSliderMin:
        return 24;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 22;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 20;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 8;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 6;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarBaseOverlap:
    case PM_TabBarBaseHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_MenuButtonIndicator:
        if (qobject_cast<const QToolButton *>(widget))
            return 0; // a tool button's menu opens from the whole button, with no arrow
        break;
    case PM_ToolTipLabelFrameWidth:
        return 5;
    case PM_DefaultFrameWidth:
        if (isTextArea(widget))
            return 1 + textAreaPadding;
        if (qobject_cast<const QLineEdit *>(widget) || isComboPopup(widget))
            return 1;
        if (qobject_cast<const QAbstractScrollArea *>(widget))
            return 0;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
