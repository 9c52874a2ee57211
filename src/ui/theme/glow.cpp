#include "ui/theme/glow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Box widths whose three passes approximate a Gaussian of sigma.
std::array<int, 3> boxesFor(qreal sigma) {
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m = (12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4);
    const int lowerCount = int(std::lround(m));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i)
        sizes[i] = i < lowerCount ? lower : upper;
    return sizes;
}

// One box pass along each row of a float buffer: the mean over 2 * radius + 1 pixels, those
// beyond the ends counting as nothing.
void boxRows(const std::vector<float> &src, std::vector<float> &dst, int width, int height, int radius) {
    const float scale = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        const float *in = src.data() + size_t(y) * size_t(width);
        float *out = dst.data() + size_t(y) * size_t(width);
        float sum = 0;
        for (int i = 0; i <= std::min(radius, width - 1); ++i)
            sum += in[i];
        for (int i = 0; i < width; ++i) {
            out[i] = sum * scale;
            const int enters = i + radius + 1;
            const int leaves = i - radius;
            if (enters < width)
                sum += leaves >= 0 ? in[enters] - in[leaves] : in[enters];
            else if (leaves >= 0)
                sum -= in[leaves];
        }
    }
}

// One box pass down each column of a float buffer: the mean over 2 * radius + 1 pixels, those
// beyond the ends counting as nothing. The columns are summed side by side, reading memory in order.
void boxColumns(const std::vector<float> &src, std::vector<float> &dst, int width, int height, int radius) {
    const float scale = 1.0f / float(2 * radius + 1);
    const auto row = [width](const std::vector<float> &buffer, int y) {
        return buffer.data() + size_t(y) * size_t(width);
    };
    std::vector<float> sums(size_t(width), 0.0f);
    float *sum = sums.data();
    for (int i = 0; i <= std::min(radius, height - 1); ++i) {
        const float *in = row(src, i);
        for (int x = 0; x < width; ++x)
            sum[x] += in[x];
    }
    for (int i = 0; i < height; ++i) {
        float *out = dst.data() + size_t(i) * size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = sum[x] * scale;
        const int enters = i + radius + 1;
        const int leaves = i - radius;
        if (enters < height && leaves >= 0) {
            const float *in = row(src, enters);
            const float *gone = row(src, leaves);
            for (int x = 0; x < width; ++x)
                sum[x] += in[x] - gone[x];
        } else if (enters < height) {
            const float *in = row(src, enters);
            for (int x = 0; x < width; ++x)
                sum[x] += in[x];
        } else if (leaves >= 0) {
            const float *gone = row(src, leaves);
            for (int x = 0; x < width; ++x)
                sum[x] -= gone[x];
        }
    }
}

// The glow of one shadow around a rounded rectangle of the given size, in a picture whose
// rectangle sits at (margin, margin).
QImage shadowImage(QSize size, qreal radius, const GlowShadow &shadow, int margin, qreal dpr) {
    const QSize full(int(std::ceil((size.width() + 2 * margin) * dpr)),
                     int(std::ceil((size.height() + 2 * margin) * dpr)));
    QImage image(full, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF shape = QRectF(margin, margin, size.width(), size.height())
                             .adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    // A shape that the spread shrinks away leaves nothing to blur.
    if (shape.width() <= 0 || shape.height() <= 0)
        return image;
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        const qreal r = std::max<qreal>(0, radius + shadow.spread);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow.color);
        p.drawRoundedRect(shape, r, r);
    }
    blurAlpha(image, shadow.sigma() * dpr);
    return image;
}

// The key of a glow's picture in the shared cache: everything that changes its pixels.
QString glowKey(const GlowShadow &shadow, qreal radius, QSize size, qreal dpr, QLatin1String kind) {
    return QStringLiteral("hudglow:%1:%2:%3:%4:%5:%6x%7:%8")
        .arg(kind)
        .arg(shadow.color.rgba(), 0, 16)
        .arg(shadow.blur)
        .arg(shadow.spread)
        .arg(radius)
        .arg(size.width())
        .arg(size.height())
        .arg(dpr);
}

// How a glow is cut into nine: the reach beyond the shape, the corners and the picture.
struct Slices {
    int margin = 0;
    int corner = 0;
    int edge = 0;
    QSize base;
};

Slices slicesOf(const GlowShadow &shadow, qreal radius) {
    Slices out;
    out.margin = shadow.reach();
    // The glow of a small rectangle whose straight middle is cut into nine pieces and stretched.
    out.corner = int(std::ceil(std::max<qreal>(radius, 0) + 3 * shadow.sigma())) + 1;
    out.edge = out.corner + out.margin;
    out.base = QSize(2 * out.corner + 1, 2 * out.corner + 1);
    return out;
}

// The picture one shadow's glow around rect is painted from, and where: cut into nine, or whole
// when rect is too small to cut. A glow prepared before its rectangle is known is cut.
struct GlowPicture {
    QString key;
    std::function<QImage()> make;
    QRect target;
    int edge = 0;
    bool whole = false;
};

GlowPicture glowPicture(const GlowShadow &shadow, qreal radius, const std::optional<QRectF> &around,
                        qreal dpr) {
    const QRectF rect = around.value_or(QRectF());
    const Slices slices = slicesOf(shadow, radius);
    const int margin = slices.margin;
    GlowPicture picture;
    picture.edge = slices.edge;
    picture.target = rect.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    picture.whole =
        around && (picture.target.width() < 2 * slices.edge || picture.target.height() < 2 * slices.edge);
    if (picture.whole) {
        // Too small to slice: the glow of this size, kept for its next paint.
        const QSize size = rect.size().toSize();
        picture.key = glowKey(shadow, radius, size, dpr, QLatin1String("whole"));
        picture.make = [size, radius, shadow, margin, dpr] {
            return shadowImage(size, radius, shadow, margin, dpr);
        };
    } else {
        picture.key = glowKey(shadow, radius, slices.base, dpr, QLatin1String("sliced"));
        picture.make = [slices, radius, shadow, dpr] {
            return shadowImage(slices.base, radius, shadow, slices.margin, dpr);
        };
    }
    return picture;
}

// The glows' pictures, some made ahead on other threads.
PicturesAhead &glowPictures() {
    static PicturesAhead pictures(32);
    return pictures;
}

// Starts making picture on another thread unless it is made, being made or not to be seen;
// whether it is being made now.
bool makeAhead(const GlowPicture &picture, const GlowShadow &shadow) {
    return shadow.color.alpha() != 0 && glowPictures().prepare(picture.key, picture.make);
}

// Starts making the whole glows of those shadows around rect that are too small to cut into
// nine; the keys of those being made.
QStringList prepareWholeGlow(const Glow &glow, qreal radius, qreal dpr, const QRectF &rect) {
    QStringList keys;
    for (const GlowShadow &shadow : glow) {
        const GlowPicture picture = glowPicture(shadow, radius, rect, dpr);
        if (picture.whole && makeAhead(picture, shadow))
            keys.append(picture.key);
    }
    return keys;
}

// Whether pieces of a picture laid at one pixel per pixel fall on the painter's device pixels as
// the picture's stretched pieces do: no scaling, whole-pixel offsets, full opacity.
bool fillsLieOnPixels(const QPainter &painter) {
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) &&
           t.dy() == std::round(t.dy()) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Rows the toolkit fills on the painting thread: it shares a taller fill out among threads of its
// own, which for a glow's pieces costs far more in waking them than it saves.
constexpr int kRowsFilledAtOnce = 64;

// Lays a sliced glow's picture (at one pixel per pixel) over target. Its corners are laid as they
// are and its left and right edges (one pixel high in the picture) stretched down, as
// qDrawBorderPixmap lays them; its top and bottom edges and its middle, one pixel across in the
// picture and stretched across, are laid as fills of that pixel's colour: the same pixels for a
// fraction of the work.
void laySlicedInFills(QPainter &painter, const QRect &target, int edge, const QImage &image) {
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int left = target.left() + edge;
    const int top = target.top() + edge;
    const int right = target.left() + target.width() - edge;
    const int bottom = target.top() + target.height() - edge;
    const int pictureRight = picture.width() - edge;
    const int pictureBottom = picture.height() - edge;
    painter.drawImage(QPoint(target.left(), target.top()), picture, QRect(0, 0, edge, edge));
    painter.drawImage(QPoint(right, target.top()), picture, QRect(pictureRight, 0, edge, edge));
    painter.drawImage(QPoint(target.left(), bottom), picture, QRect(0, pictureBottom, edge, edge));
    painter.drawImage(QPoint(right, bottom), picture, QRect(pictureRight, pictureBottom, edge, edge));
    // A side edge about its middle, as a pixmap fragment is laid: its width worked out as the
    // toolkit works it out (the piece's width times its scale), so that the same pixels are covered.
    const auto stretchDown = [&](int from, int to, int pictureX) {
        const qreal w = qreal(to - from) / edge * edge;
        const qreal h = qreal(bottom - top);
        painter.save();
        painter.translate(0.5 * (to + from), 0.5 * (bottom + top));
        painter.drawImage(QRectF(-0.5 * w, -0.5 * h, w, h), picture, QRectF(pictureX, edge, edge, 1));
        painter.restore();
    };
    if (bottom > top) {
        stretchDown(target.left(), left, 0);
        stretchDown(right, target.left() + target.width(), pictureRight);
    }
    const auto fill = [&](const QRect &area, int x, int y) {
        const QRgb colour = reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x];
        if (qAlpha(colour) != 0 && !area.isEmpty())
            painter.fillRect(area, QColor::fromRgba(qUnpremultiply(colour)));
    };
    for (int i = 0; i < edge; ++i) {
        fill(QRect(left, target.top() + i, right - left, 1), edge, i);
        fill(QRect(left, bottom + i, right - left, 1), edge, pictureBottom + i);
    }
    for (int y = top; y < bottom; y += kRowsFilledAtOnce)
        fill(QRect(left, y, right - left, std::min(kRowsFilledAtOnce, bottom - y)), edge, edge);
}

} // namespace

void drawNineSlices(QPainter &painter, const QRect &target, int edge, const QPixmap &picture) {
    const bool oneAcross = picture.width() == 2 * edge + 1 && picture.height() == 2 * edge + 1;
    if (oneAcross && picture.devicePixelRatio() == 1 && fillsLieOnPixels(painter))
        laySlicedInFills(painter, target, edge, picture.toImage());
    else
        qDrawBorderPixmap(&painter, target, QMargins(edge, edge, edge, edge), picture);
}

int GlowShadow::reach() const {
    return std::max(0, int(std::ceil(3 * sigma() + spread)));
}

Glow neonGlow(const QColor &color, qreal strength) {
    QColor near = color;
    near.setAlphaF(float(std::clamp(0.28 * strength, 0.0, 1.0)));
    QColor far = color;
    far.setAlphaF(float(std::clamp(0.12 * strength, 0.0, 1.0)));
    return {GlowShadow{near, 18 * strength, -2}, GlowShadow{far, 36 * strength, -4}};
}

int glowReach(const Glow &glow) {
    return std::max(glow[0].reach(), glow[1].reach());
}

void blurAlpha(QImage &image, qreal sigma) {
    if (sigma <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    // The colour of the first opaque pixel tints the whole picture: glows are one colour.
    QRgb tint = 0;
    std::vector<float> a(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        float *alpha = a.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            alpha[x] = float(qAlpha(line[x]));
            if (tint == 0 && qAlpha(line[x]) > 0)
                tint = qUnpremultiply(line[x]);
        }
    }
    std::vector<float> tmp(a.size());
    for (const int box : boxesFor(sigma)) {
        const int r = (box - 1) / 2;
        boxRows(a, tmp, w, h, r);
        boxColumns(tmp, a, w, h, r);
    }
    std::array<QRgb, 256> tinted{};
    for (int alpha = 0; alpha < 256; ++alpha)
        tinted[size_t(alpha)] = qPremultiply(qRgba(qRed(tint), qGreen(tint), qBlue(tint), alpha));
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const float *alpha = a.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            line[x] = tinted[size_t(std::clamp(int(std::lround(alpha[x])), 0, 255))];
    }
}

void prepareGlow(const Glow &glow, qreal radius, qreal dpr) {
    for (const GlowShadow &shadow : glow)
        makeAhead(glowPicture(shadow, radius, std::nullopt, dpr), shadow);
}

void paintGlow(QPainter &painter, const QRectF &rect, qreal radius, const Glow &glow) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const GlowShadow &shadow : glow) {
        if (shadow.color.alpha() == 0)
            continue;
        const GlowPicture picture = glowPicture(shadow, radius, rect, dpr);
        QPixmap pixmap = glowPictures().picture(picture.key, picture.make);
        if (picture.whole) {
            painter.drawPixmap(QRectF(picture.target), pixmap, QRectF(pixmap.rect()));
            continue;
        }
        pixmap.setDevicePixelRatio(dpr);
        drawNineSlices(painter, picture.target, picture.edge, pixmap);
    }
}

namespace {

// The sibling that paints a GlowHalo's glow.
class HaloWidget : public QWidget {
public:
    HaloWidget(GlowHalo *owner, QWidget *target, QWidget *parent)
        : QWidget(parent)
        , m_owner(owner)
        , m_target(target) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        m_owner->paint(p, m_owner->shape().translated(m_target->pos() - pos()));
    }

private:
    GlowHalo *m_owner;
    QWidget *m_target;
};

} // namespace

GlowHalo::GlowHalo(QWidget *target)
    : QObject(target)
    , m_target(target) {
    target->installEventFilter(this);
}

GlowHalo::~GlowHalo() {
    for (const QString &key : std::as_const(m_wholeAhead))
        glowPictures().drop(key);
    delete m_halo.data();
}

void GlowHalo::setGlow(const Glow &glow, qreal radius, const QRectF &shape) {
    m_shape = shape;
    m_rounded = Rounded{glow, radius};
    prepareGlow(glow, radius, m_target->devicePixelRatioF());
    usePainter(glowReach(glow),
               [glow, radius](QPainter &p, const QRectF &rect) { paintGlow(p, rect, radius, glow); });
}

void GlowHalo::setPainter(int reach, Painter paint) {
    m_rounded.reset();
    usePainter(reach, std::move(paint));
}

void GlowHalo::usePainter(int reach, Painter paint) {
    m_reach = reach;
    m_paint = std::move(paint);
    refresh();
}

void GlowHalo::refresh() {
    place();
    if (m_halo)
        m_halo->update();
}

void GlowHalo::paint(QPainter &painter, const QRectF &target) {
    m_painted = true;
    m_wholeAhead.clear(); // taken by this paint
    if (m_paint)
        m_paint(painter, target);
}

QRectF GlowHalo::shape() const {
    return m_shape.isEmpty() ? QRectF(m_target->rect()) : m_shape;
}

void GlowHalo::place() {
    QWidget *host = m_target->parentWidget();
    const int reach = m_reach;
    if (!host || m_target->isWindow() || reach == 0 || !m_paint) {
        delete m_halo.data();
        return;
    }
    if (!m_halo)
        m_halo = new HaloWidget(this, m_target, host);
    else if (m_halo->parentWidget() != host)
        m_halo->setParent(host);
    const QRect body = shape().toAlignedRect().translated(m_target->pos());
    m_halo->setGeometry(body.adjusted(-reach, -reach, reach, reach));
    m_halo->stackUnder(m_target);
    m_halo->setVisible(m_target->isVisible());
    // A glow too small to cut into nine is made whole at its size: made ahead once the page being
    // laid out has settled, before its first paint.
    if (m_rounded && !m_painted && !m_wholeQueued) {
        m_wholeQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { prepareWhole(); }, Qt::QueuedConnection);
    }
}

void GlowHalo::prepareWhole() {
    m_wholeQueued = false;
    if (!m_rounded || m_painted || !m_halo)
        return;
    const QStringList keys =
        prepareWholeGlow(m_rounded->glow, m_rounded->radius, m_target->devicePixelRatioF(), shape());
    // One made ahead for a size the glow no longer has is dropped.
    for (const QString &key : std::as_const(m_wholeAhead))
        if (!keys.contains(key))
            glowPictures().drop(key);
    m_wholeAhead = keys;
}

bool GlowHalo::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}
