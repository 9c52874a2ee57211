/*
 * Draws icons by writing a glyph's name as text in an icon font, so one name serves at any size
 * and colour. Icons for buttons hold an engine that paints on request, and square requests share a
 * store of finished pictures with iconPixmap. Pictures can be prepared ahead on other threads,
 * which pays off when the later request has the same name, size, colour and pixel ratio. The font
 * is registered on first use, and registerIconFont lets a start-up do this before text is
 * measured.
 */
#include "ui/theme/icons.h"

#include "ui/theme/colors.h"
#include "ui/theme/glyph_label.h"
#include "ui/theme/pictures_ahead.h"
#include "ui/theme/plain_tip.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

// The static is initialised once, and C++ makes that step safe when several threads arrive
// together, as can happen when glyphs are drawn ahead. If the font cannot be loaded, the list of
// families is empty and the fixed name is used.
const QString &iconFamily() {
    static const QString family = [] {
        // The system's fonts are read first: read after ours, a system copy of the same family
        // (a compressed web font, slow to open) takes its place.
        QFontDatabase::families();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

void drawGlyph(QPainter &p, const QRectF &rect, const QString &name, const QColor &color) {
    // The shorter side sets the glyph's size, so a box of 36 by 24 gets a centred glyph of 24.
    const int size = int(std::min(rect.width(), rect.height()));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(iconFont(size));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, name);
}

// The picture of a glyph, size pixels square at a pixel ratio: drawn on any thread.
QImage glyphImage(const QString &name, int size, const QColor &color, qreal dpr) {
    // The image holds device pixels while drawing stays in logical ones: size 24 at a ratio of 1.5
    // makes 36 by 36 pixels. It is a QImage because a QPixmap belongs to the GUI thread.
    QImage image(QSize(size, size) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawGlyph(p, QRectF(0, 0, size, size), name, color);
    return image;
}

// Contains everything the picture depends on, including the colour's opacity. For example, "home"
// at 24 in opaque white at ratio 2 gives "hudicon:home:24:ffffffff:2".
QString glyphKey(const QString &name, int size, const QColor &color, qreal dpr) {
    return QStringLiteral("hudicon:%1:%2:%3:%4").arg(name).arg(size).arg(color.rgba(), 0, 16).arg(dpr);
}

// The glyphs' pictures, some drawn ahead on other threads.
PicturesAhead &glyphPictures() {
    static PicturesAhead pictures(64);
    return pictures;
}

// Keeps a name and a colour instead of pixels, so the glyph is drawn for whatever size and ratio
// is asked for.
class GlyphEngine : public QIconEngine {
public:
    // atStart: the glyph fills a square at the start of the box, the rest stays empty.
    GlyphEngine(QString name, QColor color, bool atStart = false)
        : m_name(std::move(name))
        , m_color(std::move(color))
        , m_atStart(atStart) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        const QRect box = m_atStart ? QRect(rect.topLeft(), QSize(rect.height(), rect.height())) : rect;
        drawGlyph(*painter, box, m_name, colorIn(mode));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // A square glyph is the kept picture (drawn ahead when its button was made).
        if (!m_atStart && size.width() == size.height())
            return iconPixmap(m_name, size.width(), colorIn(mode), scale);
        // This path serves boxes that are not square and glyphs placed at the start. A box of 36
        // by 24 at scale 2 gives 72 by 48 pixels, still painted in 36 by 24 coordinates.
        QPixmap pm((QSizeF(size) * scale).toSize());
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new GlyphEngine(m_name, m_color, m_atStart); }
    QString key() const override { return QStringLiteral("hudglyph"); }
    QString iconName() override { return m_name; }

private:
    QColor colorIn(QIcon::Mode mode) const { return mode == QIcon::Disabled ? colors::muted : m_color; }

    QString m_name;
    QColor m_color;
    bool m_atStart;
};

} // namespace

QFont iconFont(int pixelSize) {
    QFont font(iconFamily());
    // Qt rejects a pixel size of 0 or less, hence the minimum of 1. Without font merging, a glyph
    // missing here is not taken from another font.
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void registerIconFont() {
    iconFamily();
}

QIcon icon(const QString &name, const QColor &color) {
    return QIcon(new GlyphEngine(name, color.isValid() ? color : colors::onSurface));
}

void setLeadingIcon(QAbstractButton *button, const QString &name, const QColor &color, int size) {
    button->setIcon(QIcon(new GlyphEngine(name, color.isValid() ? color : colors::onSurface, true)));
    // The box is half as wide again as the glyph, and the empty part keeps the text at a distance:
    // size 24 gives 36 by 24, with 12 left free.
    button->setIconSize(QSize(size + size / 2, size));
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color, qreal dpr) {
    return glyphPictures().picture(glyphKey(name, size, color, dpr),
                                   [&] { return glyphImage(name, size, color, dpr); });
}

// The drawing function captures copies because it may run on another thread after this call has
// returned.
void prepareIconPixmap(const QString &name, int size, const QColor &color, qreal dpr) {
    glyphPictures().prepare(glyphKey(name, size, color, dpr),
                            [name, size, color, dpr] { return glyphImage(name, size, color, dpr); });
}

QLabel *iconLabel(const QString &name, int size, const QColor &color, QWidget *parent) {
    auto *label = new GlyphLabel(name, size, color, parent);
    label->setFixedSize(size, size);
    return label;
}

QToolButton *iconButton(const QString &name, const QString &tooltip, QWidget *parent, int size,
                        const QColor &color) {
    auto *button = new QToolButton(parent);
    const QColor shown = color.isValid() ? color : colors::onSurface;
    button->setIcon(icon(name, shown));
    // The colour is settled before this point so that the prepared picture has the key the icon
    // will ask for. If the button is later shown at another pixel ratio, or disabled and so muted,
    // the key differs and the picture is drawn for that case.
    prepareIconPixmap(name, size, shown, parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio());
    button->setIconSize(QSize(size, size));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    setPlainToolTip(button, tooltip);
    // The button shows no text, so the tool tip also serves as its name for assistive technology.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
