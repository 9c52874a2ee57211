/*
 * Shows an icon picture that is requested early and fetched late. While the label is hidden,
 * setGlyph() only starts the preparation and marks it pending; the first show or paint event
 * fetches the picture through takePicture(). Until then the size hints are computed from the glyph
 * size.
 */
#include "ui/theme/glyph_label.h"

#include "ui/theme/icons.h"

#include <QEvent>

#include <algorithm>

GlyphLabel::GlyphLabel(const QString &name, int size, const QColor &color, QWidget *parent,
                       qreal smallestRatio)
    : QLabel(parent)
    , m_size(size)
    , m_color(color)
    , m_smallestRatio(smallestRatio) {
    setAlignment(Qt::AlignCenter);
    setGlyph(name);
}

void GlyphLabel::setGlyph(const QString &name) {
    // The same name is skipped only while its picture is pending or already set; with neither, it
    // is requested again.
    if (name == m_name && (m_pending || !pixmap().isNull()))
        return;
    m_name = name;
    if (isVisible()) {
        m_pending = false;
        setPixmap(iconPixmap(m_name, m_size, m_color, pictureRatio()));
        return;
    }
    m_pending = true;
    prepareIconPixmap(m_name, m_size, m_color, pictureRatio());
}

qreal GlyphLabel::pictureRatio() const {
    const QWidget *host = parentWidget();
    // With a smallest ratio of 2, a host at 1 gives 2 and a host at 3 gives 3.
    return std::max<qreal>(host ? host->devicePixelRatioF() : devicePixelRatioF(), m_smallestRatio);
}

void GlyphLabel::takePicture() {
    if (!m_pending)
        return;
    m_pending = false;
    setPixmap(iconPixmap(m_name, m_size, m_color, pictureRatio()));
}

bool GlyphLabel::event(QEvent *event) {
    // Runs before QLabel handles the event, so this very paint already has the picture.
    if (event->type() == QEvent::Show || event->type() == QEvent::Paint)
        takePicture();
    return QLabel::event(event);
}

// The picture's size before it is taken, as after.
QSize GlyphLabel::sizeHint() const {
    if (!m_pending)
        return QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    return QSize(m_size, m_size).grownBy(margins) + QSize(2 * margin(), 2 * margin());
}

QSize GlyphLabel::minimumSizeHint() const {
    return m_pending ? sizeHint() : QLabel::minimumSizeHint();
}
