#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <array>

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

// Blurs the alpha of an image in place (three box passes, close to a Gaussian of sigma).
void blurAlpha(QImage &image, qreal sigma);
