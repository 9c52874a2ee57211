/*
 * Draws a three-quarter arc that a timer turns while the widget is shown; hiding it stops the
 * timer, so an unseen spinner causes no repaints.
 */
#include "ui/widgets/spinner.h"

#include "core/i18n/i18n.h"
#include "ui/theme/colors.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QPainter>

Spinner::Spinner(QWidget *parent, int size)
    : QWidget(parent)
    , m_size(size) {
    installAccessibleFactory();
    setObjectName(QStringLiteral("spinner"));
    setAccessibleName(t(QStringLiteral("Loading")));
    setFixedSize(size, size);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // 60 steps of 6 degrees make a full turn, about one second at 16 ms each.
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void Spinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = m_size / 10.0;
    QPen pen(colors::accent, w, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Keeps the round-capped stroke inside the widget: at size 36 the pen is 3.6 wide and the
    // arc's box 28.8.
    const QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign turns
    // the arc clockwise.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent *) {
    m_timer.start();
}

void Spinner::hideEvent(QHideEvent *) {
    m_timer.stop();
}
