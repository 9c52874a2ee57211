#include "ui/theme/control_painting.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QStyleOptionProgressBar>
#include <QStyleOptionTab>
#include <QWidget>

namespace {

const QColor &checkBorder() {
    static const QColor border = colors::withOpacity(Qt::white, 0.38);
    return border;
}

void paintImage(QPainter &painter, const QRect &rect, const QString &path, QSize size) {
    static QHash<QString, QIcon> images;
    auto it = images.find(path);
    if (it == images.end())
        it = images.insert(path, QIcon(path));
    const QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect);
    painter.drawPixmap(place, it->pixmap(size, painter.device()->devicePixelRatioF()));
}

std::optional<BoxLook> roleBox(const QString &role) {
    if (role == QLatin1String("card"))
        return BoxLook{colors::withOpacity(colors::surface, 0.92), colors::accentAt(0.30), 1, 16};
    if (role == QLatin1String("dialog"))
        return BoxLook{colors::surface, colors::accentAt(0.35), 1, 18};
    if (role == QLatin1String("sheet"))
        return BoxLook{colors::surface, colors::accentAt(0.35), 1, 22, true};
    if (role == QLatin1String("snack"))
        return BoxLook{colors::fill, colors::accentAt(0.50), 1, 12};
    if (role == QLatin1String("snack-bad"))
        return BoxLook{colors::danger, colors::accentAt(0.50), 1, 12};
    return std::nullopt;
}

} // namespace

BoxLook inputBox(QStyle::State state) {
    const bool focused = state & QStyle::State_HasFocus;
    return {colors::fill, focused ? colors::accent : colors::outline, focused ? 1.6 : 1.0, 12};
}

bool paintRolePanel(QPainter &painter, const QWidget *widget, const QRect &rect) {
    if (!widget)
        return false;
    if (widget->inherits("QTabBar")) {
        painter.fillRect(rect, colors::bar);
        return true;
    }
    const QString role = hudRole(widget);
    if (role == QLatin1String("appbar")) {
        painter.fillRect(rect, colors::bar);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colors::accentAt(0.35));
        return true;
    }
    const std::optional<BoxLook> box = roleBox(role);
    if (!box)
        return false;
    paintBox(painter, rect, *box);
    return true;
}

QMargins rolePanelInset(const QWidget *widget) {
    if (!widget)
        return {};
    const QString role = hudRole(widget);
    if (role == QLatin1String("appbar"))
        return {0, 0, 0, 1}; // its bottom line
    if (const std::optional<BoxLook> box = roleBox(role)) {
        const int width = int(box->borderWidth);
        return {width, width, width, width};
    }
    return {};
}

void paintCheckIndicator(QPainter &painter, const QStyleOption &option) {
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    paintBox(painter, option.rect,
             {on ? colors::accent : QColor(Qt::transparent), on ? colors::accent : checkBorder(), 2, 5});
    if (option.state & QStyle::State_On)
        paintImage(painter, option.rect, QStringLiteral(":/assets/theme/check.png"), QSize(14, 14));
}

void paintRadioIndicator(QPainter &painter, const QStyleOption &option) {
    const bool on = option.state & QStyle::State_On;
    paintBox(painter, option.rect,
             {on ? colors::accent : QColor(Qt::transparent), on ? colors::accent : checkBorder(), 2, 10});
}

void paintComboArrow(QPainter &painter, const QRect &rect) {
    paintImage(painter, rect, QStringLiteral(":/assets/theme/down.png"), QSize(12, 12));
}

void paintMenuItem(QPainter &painter, const QStyleOptionMenuItem &item, const QStyle &style,
                   const QWidget *widget) {
    const QRect r = item.rect;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.fillRect(QRect(r.left() + 8, r.top() + 4, r.width() - 16, 1), colors::outline);
        return;
    }
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool selected = enabled && (item.state & QStyle::State_Selected);
    if (selected)
        paintBox(painter, r, {colors::accentAt(0.10), Qt::transparent, 0, 8});
    const QColor text = !enabled ? colors::muted : selected ? colors::accent : colors::onSurface;
    QRect room = r.adjusted(menuItemHPadding, 0, -menuItemHPadding, 0);
    if (item.menuHasCheckableItems || item.maxIconWidth > 0) {
        const int column = std::max(item.maxIconWidth, 16);
        const QRect mark(room.left(), r.top(), column, r.height());
        if (!item.icon.isNull()) {
            const int size = style.pixelMetric(QStyle::PM_SmallIconSize, &item, widget);
            item.icon.paint(&painter,
                            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(size, size), mark),
                            Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        } else if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
            QStyleOptionMenuItem check = item;
            check.rect = mark;
            check.palette.setColor(QPalette::Text, text);
            check.palette.setColor(QPalette::WindowText, text);
            check.palette.setColor(QPalette::ButtonText, text);
            style.drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &check, &painter, widget);
        }
        room.setLeft(mark.right() + 1 + menuColumnGap);
    }
    painter.save();
    painter.setFont(item.font);
    painter.setPen(text);
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QRect visual = QStyle::visualRect(item.direction, r, room);
    painter.drawText(visual, flags | Qt::AlignLeft, item.text.left(tab));
    if (tab >= 0)
        painter.drawText(visual, flags | Qt::AlignRight, item.text.mid(tab + 1));
    painter.restore();
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOptionMenuItem arrow = item;
        arrow.rect = QStyle::visualRect(item.direction, r, QRect(r.right() - 16, r.top(), 12, r.height()));
        arrow.palette.setColor(QPalette::ButtonText, text);
        style.drawPrimitive(item.direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                              : QStyle::PE_IndicatorArrowRight,
                            &arrow, &painter, widget);
    }
}

QFont tabFont(bool selected) {
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setWeight(QFont::Weight(selected ? 800 : 500));
    return font;
}

void paintTabShape(QPainter &painter, const QStyleOptionTab &tab) {
    if (!(tab.state & QStyle::State_Selected))
        return;
    painter.fillRect(tab.rect, colors::accentAt(0.20));
    painter.fillRect(QRect(tab.rect.left(), tab.rect.bottom() - 1, tab.rect.width(), 2), colors::accent);
}

void paintTabLabel(QPainter &painter, const QStyleOptionTab &tab) {
    const bool selected = tab.state & QStyle::State_Selected;
    const bool hovered = (tab.state & QStyle::State_MouseOver) && (tab.state & QStyle::State_Enabled);
    // The text's room: the tab less its spacing and the line under it.
    QRect room = tab.rect.adjusted(14, 10, -14, -12);
    if (!tab.icon.isNull()) {
        const QRect icon(room.left(), room.top() + (room.height() - tab.iconSize.height()) / 2,
                         tab.iconSize.width(), tab.iconSize.height());
        tab.icon.paint(&painter, QStyle::visualRect(tab.direction, tab.rect, icon));
        room.setLeft(icon.right() + 5);
    }
    painter.save();
    painter.setFont(tabFont(selected));
    painter.setPen(selected ? colors::accent : hovered ? colors::onSurface : colors::muted);
    painter.drawText(QStyle::visualRect(tab.direction, tab.rect, room),
                     Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, tab.text);
    painter.restore();
}

void paintProgressChunk(QPainter &painter, const QStyleOptionProgressBar &bar) {
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    if (range <= 0)
        return;
    const qreal done = std::clamp(qreal(qint64(bar.progress) - bar.minimum) / qreal(range), 0.0, 1.0);
    QRectF chunk(bar.rect);
    chunk.setWidth(chunk.width() * done);
    const bool fromRight = (bar.direction == Qt::RightToLeft) != bar.invertedAppearance;
    if (fromRight)
        chunk.moveRight(QRectF(bar.rect).right());
    paintBox(painter, chunk, {colors::accent, Qt::transparent, 0, 4});
}
