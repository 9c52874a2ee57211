/*
 * Draws a fixed one-pixel-high line by filling just the part of it that needs repainting.
 */
#include "ui/widgets/divider.h"

#include "ui/theme/colors.h"

#include <QPaintEvent>
#include <QPainter>

Divider::Divider(QWidget *parent)
    : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent *event) {
    QPainter(this).fillRect(event->rect(), colors::outline);
}
