#include "ui/theme/icons.h"

#include "ui/theme/colors.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

const QString &iconFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

void drawGlyph(QPainter &p, const QRectF &rect, const QString &name, const QColor &color) {
    const int size = int(std::min(rect.width(), rect.height()));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(iconFont(size));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, name);
}

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QString name, QColor color)
        : m_name(std::move(name))
        , m_color(std::move(color)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        drawGlyph(*painter, rect, m_name, mode == QIcon::Disabled ? colors::muted : m_color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pm((QSizeF(size) * scale).toSize());
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new GlyphEngine(m_name, m_color); }
    QString key() const override { return QStringLiteral("hudglyph"); }
    QString iconName() override { return m_name; }

private:
    QString m_name;
    QColor m_color;
};

} // namespace

QFont iconFont(int pixelSize) {
    QFont font(iconFamily());
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QIcon icon(const QString &name, const QColor &color) {
    return QIcon(new GlyphEngine(name, color.isValid() ? color : colors::onSurface));
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color, qreal dpr) {
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawGlyph(p, QRectF(0, 0, size, size), name, color);
    return pm;
}

QLabel *iconLabel(const QString &name, int size, const QColor &color, QWidget *parent) {
    auto *label = new QLabel(parent);
    const qreal dpr = parent ? parent->devicePixelRatioF() : 1.0;
    label->setPixmap(iconPixmap(name, size, color, std::max<qreal>(dpr, 2.0)));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QToolButton *iconButton(const QString &name, const QString &tooltip, QWidget *parent, int size,
                        const QColor &color) {
    auto *button = new QToolButton(parent);
    button->setIcon(icon(name, color.isValid() ? color : colors::onSurface));
    button->setIconSize(QSize(size, size));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
