/*
 * Restyles the standard Qt controls by answering the questions Qt puts to a style: what to paint,
 * how large a control should be and where its parts lie. Cases handled here use the theme's
 * colours and painting helpers, and the remaining ones fall through to Fusion by way of
 * QProxyStyle. Polishing prepares a widget according to its type and "hud" role, and installs this
 * object as an event filter where the widget needs extra repainting or focus care. Sizes, part
 * rectangles and painting rest on the same paddings and part functions, so a change to one of them
 * has to be matched in the others.
 */
#include "ui/theme/hud_style.h"

#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/control_painting.h"
#include "ui/theme/control_parts.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/role_polish.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

// A text area or a number field: its border, which shows the focus, is not repainted by the
// widget itself when the focus comes or goes.
bool showsFocusInBorder(const QWidget *widget) {
    return isTextArea(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

// The popup's class is private to Qt, so it is recognised by its class name. A null widget gives
// false, which matters because the drawing and metric functions may be called without a widget.
bool isComboPopup(const QWidget *widget) {
    return widget && widget->inherits("QComboBoxPrivateContainer");
}

} // namespace

// QProxyStyle takes ownership of the Fusion style and sets itself as its proxy, so while Fusion
// draws something its requests for metrics and parts can come back to the overrides below.
HudStyle::HudStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Qt calls this before a widget is first shown, and setHudRole calls it again after unpolish when
// the role changes. The base style goes first, so that the settings made here are the ones that
// last.
void HudStyle::polish(QWidget *widget) {
    QProxyStyle::polish(widget);
    const QString role = hudRole(widget);
    // A role on a widget that is neither a button nor a label is treated as a panel role. Labels
    // get theirs through polishLabel below, and push buttons go to polishPushButton.
    if (!role.isEmpty() && !qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QLabel *>(widget)) {
        // With this attribute a plain widget has its background drawn as PE_Widget, which
        // drawPrimitive hands to paintRolePanel. For a frame, setting its own style again makes it
        // ask for SE_ShapedFrameContents, where subElementRect takes off the panel's border.
        widget->setAttribute(Qt::WA_StyledBackground);
        // A frame measures its border again (its contents sit inside the panel's border).
        if (auto *frame = qobject_cast<QFrame *>(widget))
            frame->setFrameStyle(frame->frameStyle());
    }
    // A tool tip is itself a QLabel, so it passes through this branch and then also through the
    // separate tool tip test further down.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        polishLabel(label, role);
    } else if (qobject_cast<QPushButton *>(widget)) {
        polishPushButton(widget);
    } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        tabs->setAttribute(Qt::WA_StyledBackground);
        // Hover tracking makes Qt send the bar hover events and repaint it when the pointer enters
        // or leaves.
        tabs->setAttribute(Qt::WA_Hover);
    }
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        polishScrollArea(area);
    if (widget->inherits("QTipLabel")) // a tool tip: room around its text inside its rounded box
        widget->setContentsMargins(14, 9, 14, 9);
    if (isComboPopup(widget)) { // a window of its own, whose background the system fills
        // The frame drawn for this window in CE_ShapedFrame has a transparent fill, so this
        // palette colour is what shows behind the list.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colors::surface);
        widget->setPalette(palette);
        // The filter lets eventFilter see the list being hidden and return the focus to its
        // drop-down.
        widget->installEventFilter(this);
    }
    // Installing the same filter object twice does not make it run twice, because Qt moves the
    // existing entry. A widget may therefore be polished again without being unpolished first.
    if (showsFocusInBorder(widget))
        widget->installEventFilter(this);
}

// Undoes the filters and the font and palette changes of polish, so that a new role does not start
// from the look of the old one. setHudRole also calls this for a widget that has not been polished
// yet, and removing a filter that was not installed has no effect.
void HudStyle::unpolish(QWidget *widget) {
    if (showsFocusInBorder(widget) || isComboPopup(widget))
        widget->removeEventFilter(this);
    giveBackFontAndPalette(widget);
    QProxyStyle::unpolish(widget);
}

// Watches events without consuming them, since the result comes from the base class. The cast
// holds because polish installs this filter on widgets alone.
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
            // The drop-down is the timer's context object, so the call is dropped if the drop-down
            // is destroyed first. Its state is checked when the timer fires, because by then it
            // may have been hidden or have received the focus in another way.
            QTimer::singleShot(0, box, [box] {
                if (box->isVisible() && !box->hasFocus())
                    box->setFocus(Qt::PopupFocusReason);
            });
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

// A case that returns has replaced Fusion's drawing, even where it paints nothing. A case that
// breaks leaves the element to Fusion at the end.
void HudStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
    switch (element) {
    case PE_Widget:
        // When paintRolePanel returns false, the widget's background is left to the base style.
        if (paintRolePanel(*painter, widget, option->rect))
            return;
        break;
    // QLineEdit reports a line width of 0 when its frame is off, as with the editor inside a spin
    // box or an editable drop-down. Nothing is painted then, because the surrounding control has
    // already drawn the box. A framed one gets its width of 1 from PM_DefaultFrameWidth below.
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->lineWidth > 0)
            paintBox(*painter, option->rect, inputBox(option->state));
        return;
    // These draw nothing on purpose. The borders of line edits and menus are already part of the
    // boxes painted for PE_PanelLineEdit and PE_PanelMenu, and tabs are shown without a
    // surrounding frame or base line.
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
    // The entries of a drop-down's list arrive with the drop-down as their widget, which tells
    // them from the entries of a real menu. sizeFromContents makes the same distinction, so an
    // entry is measured and painted by the same style.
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
    // The text is centred over the whole bar, on top of the filled part, since subElementRect
    // gives groove, contents and label the same rectangle. Returning without text keeps Fusion
    // from drawing its own label.
    case CE_ProgressBarLabel:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
            bar && bar->textVisible) {
            painter->save();
            painter->setPen(colors::onSurface);
            painter->drawText(bar->rect, Qt::AlignCenter | Qt::TextSingleLine, bar->text);
            painter->restore();
        }
        return;
    // The scroll area test has to stay last because it is the broadest. Placed first, it would
    // also catch a text area built on a scroll area and take away its box. Other scroll areas get
    // no frame, in line with their frame width of 0 in pixelMetric.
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
        drawComboBox(option, painter);
        return;
    case CC_SpinBox:
        drawSpinBox(option, painter, widget);
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

// Paints the box, then the label, then the focus frame. The label works on a copy of the option,
// whose rectangle is reduced by the look's padding and whose palette carries the look's text
// colour, so the caller's option stays unchanged.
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
    // The base style centres a push button's label, so left-aligned text without an icon is drawn
    // directly. visualRect mirrors the rectangle for right-to-left text: in a button 100 wide with
    // padding 20 left and 10 right, the text starts at 20, or at 10 when mirrored.
    if (look.alignLeft && label.icon.isNull()) {
        painter->save();
        painter->setPen(look.text);
        painter->drawText(QStyle::visualRect(label.direction, option->rect, label.rect),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label.text);
        painter->restore();
    } else {
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
    }
    // The assignment through QStyleOption copies the common fields, such as state and palette, but
    // leaves the type and version of the focus option as they were, so the base style can still
    // recognise it. The frame follows the whole button, not the padded label.
    if (option->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect;
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

// Works as drawPushButton does, but leaves the label's layout to the base style and draws neither
// a focus frame nor a menu arrow.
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

// Paints just the handle, with no groove or arrow buttons. The handle comes from the same function
// and minimum length as in subControlRect, so what is seen is also what the mouse can grab. An
// empty handle paints nothing.
void HudStyle::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter) const {
    const QRect handle =
        scrollBarPart(*option, SC_ScrollBarSlider, pixelMetric(PM_ScrollBarSliderMin, option));
    if (handle.isEmpty())
        return;
    // The pointer has to be over the handle itself. Over the rest of the bar the colour stays as
    // it is.
    const bool hovered =
        (option->state & State_MouseOver) && (option->activeSubControls & SC_ScrollBarSlider);
    const QColor colour = hovered ? colors::accentAt(0.50) : colors::outline;
    paintBox(*painter, handle, {colour, Qt::transparent, 0, 4});
}

// The current text is not drawn here, because QComboBox asks for its label as a separate control
// element afterwards.
void HudStyle::drawComboBox(const QStyleOptionComplex *option, QPainter *painter) const {
    paintBox(*painter, option->rect, inputBox(option->state));
    paintComboArrow(*painter, comboBoxPart(*option, SC_ComboBoxArrow).value_or(QRect()));
}

// Paints the box and the two arrows. The number itself belongs to the line edit inside the spin
// box, which paints no box of its own.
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
        // The arrow is inset by 4 at the sides and 2 above and below, so a part of 24 by 16 leaves
        // 16 by 12 for it.
        step.rect = spinBoxPart(*option, part).value_or(QRect()).adjusted(4, 2, -4, -2);
        // A direction the box cannot step in is shown muted, such as up at the maximum of a box
        // that does not wrap. A disabled box has both arrows muted.
        const bool enabled = spin->stepEnabled & (part == SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled
                                                                       : QAbstractSpinBox::StepDownEnabled);
        const QColor colour = enabled && (option->state & State_Enabled) ? colors::onSurface : colors::muted;
        // The colour goes into all three text roles, so the arrow comes out right whichever of
        // them the base style reads.
        for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            step.palette.setColor(role, colour);
        QProxyStyle::drawPrimitive(arrow, &step, painter, widget);
    }
}

QRect HudStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const {
    switch (element) {
    // The exact reverse of CT_LineEdit in sizeFromContents: 1 for the border plus the padding on
    // each side. If inputHPadding were 10, contents 100 wide would ask for 122 and get their 100
    // back here. Changing one without the other would clip the text or leave spare room.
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

// Qt uses these rectangles for mouse hits as well as for layout, so they have to agree with what
// the drawing functions paint. A part that comboBoxPart or spinBoxPart does not place falls back
// to the base style.
QRect HudStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                               const QWidget *widget) const {
    switch (control) {
    case CC_ScrollBar:
        return scrollBarPart(*option, sub, pixelMetric(PM_ScrollBarSliderMin, option, widget));
    case CC_ComboBox:
        if (const std::optional<QRect> part = comboBoxPart(*option, sub))
            return *part;
        break;
    case CC_SpinBox:
        if (const std::optional<QRect> part = spinBoxPart(*option, sub))
            return *part;
        break;
    case CC_ToolButton:
        // The button takes its whole rectangle and the menu part gets none, so there is no
        // separate area to click for the menu.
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
        // The size is taken from the enabled look, so disabling a button does not make the layout
        // move. With padding of 20 at the sides and 10 above and below and a border of 1, contents
        // of 80 by 20 give 122 by 42.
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
    // Besides border and padding, the width includes a column for the step arrows, as the
    // drop-down below includes one for its arrow.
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
            // The widths add up from the entry's text, the side padding, the column for marks and
            // icons, and the room for a submenu arrow.
            int width = size.width() + 2 * menuItemHPadding;
            // Both values describe the menu as a whole, so its entries reserve the same column and
            // their texts line up, even for an entry without a mark or icon. The column is at
            // least 16 wide, for example when there are check marks but no icons.
            if (item->menuHasCheckableItems || item->maxIconWidth > 0)
                width += std::max(item->maxIconWidth, 16) + menuColumnGap;
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                width += 16;
            return {width, std::max(size.height(), item->fontMetrics.height()) + 2 * menuItemVPadding};
        }
        break;
    case CT_TabBarTab:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            // As wide as the text in the weight it shows in (the chosen tab's is bold; the bar lays
            // its tabs out again when another is chosen), and as tall as a line of the bar's own
            // font (what the bar measured), so that a bar of small tabs has the height of a line.
            QSize text =
                QFontMetrics(tabFont(tab->state & State_Selected)).size(Qt::TextShowMnemonic, tab->text);
            if (!tab->icon.isNull())
                text = QSize(text.width() + tab->iconSize.width() + 5,
                             std::max(text.height(), tab->iconSize.height()));
            // Adds 28 to the width and 22 to the height. A text of 60 by 17 in a bar with lines of
            // 17 gives a tab of 88 by 39, and with an icon of 16 by 16 the tab becomes 60 + 16 + 5
            // + 28 = 109 wide.
            return QSize(text.width(), std::max(text.height(), size.height())) + QSize(28, 22);
        }
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// Fixed measures for the controls painted above. They also steer Qt's own layout code, so a change
// here can move widgets as well as alter how they are drawn.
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
    // With no shift, labels stay in place when a button is pressed. The tab spaces are 0 because
    // CT_TabBarTab adds its own room: a vertical space set here would reach it through the
    // measured height and be added on top.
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
    // Text areas are tested before scroll areas, so that one which is both keeps its border and
    // padding.
    case PM_DefaultFrameWidth:
        if (isTextArea(widget))
            return 1 + textAreaPadding;
        // For a line edit this 1 becomes the line width that switches on its box and padding. For
        // a drop-down's list it leaves room for the outline drawn in CE_ShapedFrame.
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
