/*
 * Paints a drop-down by hand and builds its menu only when it is needed. A press runs openMenu,
 * which ticks the current value; a triggered action emits chosen but leaves m_value alone, so the
 * owner has to call setValue before the new label shows. New options drop the menu, and the next
 * press builds it again.
 */
#include "ui/widgets/choice_button.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/accessible/accessible_choice.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QMenu>
#include <QPainter>

namespace {

constexpr int kArrow = 18;
constexpr int kPad = 8;

const QFont &choiceFont() {
    static const QFont font = textFont(TextSize::Small, 600);
    return font;
}

// The width of the widest label, measured once for each list of labels.
int widest(const Fields &options) {
    static QHash<QString, int> measured;
    QString key;
    // The separator keeps lists apart that join to the same letters: "ab", "c" and "a", "bc" get
    // different keys.
    for (const auto &[value, label] : options)
        key += label + QChar(0x1f);
    if (const auto it = measured.constFind(key); it != measured.constEnd())
        return *it;
    const QFontMetrics metrics(choiceFont());
    int width = 0;
    for (const auto &[value, label] : options)
        width = std::max(width, metrics.horizontalAdvance(label));
    // Bounds the cache: once it holds 257 lists, it is emptied before the next one goes in.
    if (measured.size() > 256)
        measured.clear();
    measured.insert(key, width);
    return width;
}

} // namespace

ChoiceButton::ChoiceButton(QWidget *parent)
    : QAbstractButton(parent) {
    installAccessibleFactory(&choiceAccessible);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Hover repaints the button on enter and leave, which the underMouse() tint in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::pressed, this, &ChoiceButton::openMenu);
}

void ChoiceButton::setOptions(const Fields &options) {
    if (options == m_options)
        return;
    m_options = options;
    // The menu holds the old options; deleting it nulls the QPointer, so openMenu makes a new one.
    delete m_menu;
    updateGeometry();
    update();
}

void ChoiceButton::setValue(const QString &value) {
    if (value == m_value)
        return;
    m_value = value;
    update();
}

QString ChoiceButton::currentLabel() const {
    for (const auto &[value, label] : m_options)
        if (value == m_value)
            return label;
    return {};
}

QSize ChoiceButton::sizeHint() const {
    // Sized for the widest option, so a change of value never changes the width: a widest label of
    // 60 gives 60 + 18 + 16 = 94.
    return {widest(m_options) + kArrow + 2 * kPad, 30};
}

bool ChoiceButton::event(QEvent *event) {
    return takePolish(this, event) || QAbstractButton::event(event);
}

void ChoiceButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the one-pixel focus outline falls on whole pixels.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors::withOpacity(colors::accent, isDown() ? 0.18 : 0.10));
        p.drawRoundedRect(area, 8, 8);
    }
    if (hasFocus()) {
        p.setPen(QPen(colors::accent, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(area, 8, 8);
    }
    const QColor color = isEnabled() ? colors::onSurface : colors::muted;
    p.setPen(color);
    p.setFont(choiceFont());
    p.drawText(QRectF(kPad, 0, width() - kArrow - 2 * kPad, height()), Qt::AlignVCenter | Qt::AlignLeft,
               currentLabel());
    p.setFont(iconFont(kArrow));
    // At a width of 94 the label spans 8 to 68 and the arrow 72 to 90.
    p.drawText(QRectF(width() - kArrow - kPad / 2, 0, kArrow, height()), Qt::AlignCenter,
               QStringLiteral("arrow_drop_down"));
}

void ChoiceButton::openMenu() {
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(objectName() + QStringLiteral("Menu"));
        for (const auto &[value, label] : m_options) {
            QAction *action = m_menu->addAction(label);
            action->setObjectName(objectName() + QStringLiteral("_") + value);
            action->setCheckable(true);
            action->setData(value);
            connect(action, &QAction::triggered, this, [this, chosenValue = value] {
                m_menu->hide();
                Q_EMIT chosen(chosenValue);
            });
        }
    }
    // Set at each opening, since the value may have changed and a click toggles a checkable action
    // by itself.
    for (QAction *action : m_menu->actions())
        action->setChecked(action->data().toString() == m_value);
    // Opened without waiting, so the row may be drawn again while it is open.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
    // The open menu takes the mouse release, so the button would otherwise stay painted as
    // pressed.
    setDown(false);
}
