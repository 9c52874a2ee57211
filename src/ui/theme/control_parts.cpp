#include "ui/theme/control_parts.h"

#include <QAbstractSpinBox>
#include <QStyleOptionComplex>

#include <algorithm>

QRect scrollBarPart(const QStyleOptionComplex &option, QStyle::SubControl sub, int minimumHandle) {
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(&option);
    if (!bar)
        return {};
    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    const int handle = range > 0
                           ? int(std::clamp<qint64>(qint64(length) * bar->pageStep / (range + bar->pageStep),
                                                    std::min(minimumHandle, length), length))
                           : length;
    const int start = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                      length - handle, bar->upsideDown);
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(r.left() + from, r.top(), size, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), size);
    };
    QRect part;
    switch (sub) {
    case QStyle::SC_ScrollBarGroove:
        part = r;
        break;
    case QStyle::SC_ScrollBarSlider:
        part = along(start, handle);
        break;
    case QStyle::SC_ScrollBarSubPage:
        part = along(0, start);
        break;
    case QStyle::SC_ScrollBarAddPage:
        part = along(start + handle, length - start - handle);
        break;
    default:
        return {}; // no arrows
    }
    return QStyle::visualRect(bar->direction, r, part);
}

std::optional<QRect> comboBoxPart(const QStyleOptionComplex &option, QStyle::SubControl sub) {
    const QRect r = option.rect;
    const QRect arrow(r.right() - comboArrowWidth, r.top() + 1, comboArrowWidth, r.height() - 2);
    switch (sub) {
    case QStyle::SC_ComboBoxFrame:
        return r;
    case QStyle::SC_ComboBoxArrow:
        return QStyle::visualRect(option.direction, r, arrow);
    case QStyle::SC_ComboBoxEditField:
        return QStyle::visualRect(option.direction, r,
                                  QRect(QPoint(r.left() + 1 + inputHPadding, r.top() + 1 + inputVPadding),
                                        QPoint(arrow.left() - 1, r.bottom() - 1 - inputVPadding)));
    default:
        return std::nullopt;
    }
}

std::optional<QRect> spinBoxPart(const QStyleOptionComplex &option, QStyle::SubControl sub) {
    const QRect r = option.rect;
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(&option);
    const bool buttons = spin && spin->buttonSymbols != QAbstractSpinBox::NoButtons;
    const QRect room = r.adjusted(1, 1, -1, -1);
    const QRect column(room.right() - spinButtonsWidth + 1, room.top(), spinButtonsWidth, room.height());
    switch (sub) {
    case QStyle::SC_SpinBoxFrame:
        return r;
    case QStyle::SC_SpinBoxEditField:
        return QStyle::visualRect(option.direction, r,
                                  QRect(QPoint(room.left() + inputHPadding, room.top() + inputVPadding),
                                        QPoint(buttons ? column.left() - 1 : room.right() - inputHPadding,
                                               room.bottom() - inputVPadding)));
    case QStyle::SC_SpinBoxUp:
        return buttons
                   ? QStyle::visualRect(option.direction, r, column.adjusted(0, 0, 0, -column.height() / 2))
                   : QRect();
    case QStyle::SC_SpinBoxDown:
        return buttons
                   ? QStyle::visualRect(option.direction, r, column.adjusted(0, column.height() / 2, 0, 0))
                   : QRect();
    default:
        return std::nullopt;
    }
}
