#include "ui/widgets/measured_button.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHash>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// The size of a button's text, shortcut marks shown as a button shows them, by font and text;
// kept while the UI runs, a few thousand at most before it starts afresh.
QSize textSize(const QFont &font, int dpi, const QString &text) {
    static QHash<QString, QSize> sizes;
    const QString key = font.key() + QLatin1Char('|') + QString::number(dpi) + QLatin1Char('|') + text;
    if (const auto it = sizes.constFind(key); it != sizes.constEnd())
        return *it;
    if (sizes.size() > 4096)
        sizes.clear();
    const QSize size = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
    sizes.insert(key, size);
    return size;
}

} // namespace

// Sized as QPushButton sizes itself, with the text's measure taken from the shared table.
QSize MeasuredButton::sizeHint() const {
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    int width = 0;
    int height = 0;
    const bool boxIcons = qobject_cast<const QDialogButtonBox *>(parentWidget()) &&
                          style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons);
    if (!icon().isNull() || boxIcons) {
        width += option.iconSize.width() + 4;
        height = option.iconSize.height();
    }
    const bool empty = text().isEmpty();
    const QSize words = textSize(font(), logicalDpiY(), empty ? QStringLiteral("XXXX") : text());
    if (!empty || width == 0)
        width += words.width();
    if (!empty || height == 0)
        height = std::max(height, words.height());
    option.rect.setSize(QSize(width, height));
    if (menu())
        width += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(width, height), this);
}
