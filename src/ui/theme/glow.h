#pragma once

#include "ui/theme/pictures_ahead.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QPainter;

// One soft shadow without offset, as a glow: its colour (opacity included), blur and spread.
struct GlowShadow {
    QColor color;
    qreal blur = 0;
    qreal spread = 0;

    // The Gaussian deviation that a blur of this size stands for.
    qreal sigma() const { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }
    // How far beyond the shape the glow can be seen.
    int reach() const;
};

using Glow = std::array<GlowShadow, 2>;

// The neon glow of a colour: two shadows whose opacity and reach grow with the strength.
Glow neonGlow(const QColor &color, qreal strength);

// The widest reach of a glow beyond its shape.
int glowReach(const Glow &glow);

// Paints the glow of a rounded rectangle (the glow itself, not the rectangle) from a cached
// picture; the painter must allow drawing glowReach() beyond the rectangle.
void paintGlow(QPainter &painter, const QRectF &rect, qreal radius, const Glow &glow);

// Lays a picture cut into nine over target as qDrawBorderPixmap stretches it, edge pixels in from
// each side. A picture whose middle is one pixel across and down is laid, where it falls on whole
// pixels, as its corners and fills of its edges' and middle's colours: far quicker, and the same
// pixels (a painter that smooths stretched pictures blends a stretched pixel with its neighbours
// in the picture: for a glow, a level or two).
void drawNineSlices(QPainter &painter, const QRect &target, int edge, const QPixmap &picture);

// Starts making, on other threads, the pictures that painting a glow of a rectangle of this radius
// at this pixel ratio takes, so that its first paint finds them made.
void prepareGlow(const Glow &glow, qreal radius, qreal dpr);

// Blurs the alpha of an image in place (three box passes, close to a Gaussian of sigma).
void blurAlpha(QImage &image, qreal sigma);

// Paints a glow behind a widget and beyond its edges: a sibling under the widget, a little
// larger than it, that follows its place, visibility and stacking. Owned by the widget.
class GlowHalo : public QObject {
    Q_OBJECT
public:
    explicit GlowHalo(QWidget *target);
    ~GlowHalo() override;

    // The glow of a rounded rectangle; shape is in the target's coordinates (empty: all of it).
    void setGlow(const Glow &glow, qreal radius, const QRectF &shape = {});
    // Any other glow: paint draws it around the target's rectangle (given in the painter's
    // coordinates), reaching at most reach beyond it.
    using Painter = std::function<void(QPainter &, const QRectF &target)>;
    void setPainter(int reach, Painter paint);
    // Paints the glow again (after the target's look changed).
    void refresh();

    // The glowing rectangle in the target's coordinates.
    QRectF shape() const;
    int reach() const { return m_reach; }
    // Paints the glow around the target's rectangle at the given place.
    void paint(QPainter &painter, const QRectF &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Rounded {
        Glow glow;
        qreal radius = 0;
    };

    void usePainter(int reach, Painter paint);
    void place();
    void prepareWhole();

    QWidget *m_target;
    QPointer<QWidget> m_halo;
    int m_reach = 0;
    Painter m_paint;
    QRectF m_shape;
    // The glow of a rounded rectangle, when that is what is painted: its pictures are made ahead
    // for the rectangle's size until the first paint.
    std::optional<Rounded> m_rounded;
    // The keys of whole glows being made ahead for the rectangle's size.
    QStringList m_wholeAhead;
    bool m_wholeQueued = false;
    bool m_painted = false;
};
