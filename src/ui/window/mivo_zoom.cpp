#include "ui/window/mivo_zoom.h"

#include "ui/theme/icons.h"
#include "ui/window/mivo_places_host.h"

#include <QGestureEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal threshold = 0.01;
constexpr int pillRight = 10;
constexpr int pillTop = 6;

qreal largestAxisScale(const QTransform &m) {
    return std::max(std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()));
}
} // namespace

MivoZoom::MivoZoom(QWidget *child, qreal maxScale, QWidget *parent)
    : QWidget(parent)
    , m_child(child ? child : new QWidget)
    , m_maxScale(std::max<qreal>(1, maxScale))
    , m_view(new QGraphicsView(this))
    , m_pill(new QPushButton(this)) {
    setObjectName(QStringLiteral("mivo-zoom-wrapper"));
    m_view->setObjectName(QStringLiteral("mivo-zoom"));
    m_view->setScene(new QGraphicsScene(m_view));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
    m_view->setResizeAnchor(QGraphicsView::NoAnchor);
    m_view->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    m_view->setRenderHint(QPainter::SmoothPixmapTransform);
    m_view->viewport()->grabGesture(Qt::PinchGesture);
    m_view->viewport()->installEventFilter(this);
    m_child->setParent(nullptr);
    m_proxy = m_view->scene()->addWidget(m_child);
    setFocusProxy(m_view);
    for (QScrollBar *bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { holdStill(); });

    m_pill->setObjectName(QStringLiteral("mivo-zoom-reset"));
    m_pill->setCursor(Qt::PointingHandCursor);
    m_pill->setFocusPolicy(Qt::NoFocus);
    QFont font = m_pill->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    m_pill->setFont(font);
    m_pill->setStyleSheet(
        QStringLiteral("QPushButton#mivo-zoom-reset { background: rgba(0, 0, 0, 184);"
                       " color: white; border: none; border-radius: 15px;"
                       " padding: 6px 12px; min-height: 18px; font-size: 13px; font-weight: 600; }"
                       "QPushButton#mivo-zoom-reset:hover { background: rgba(0, 0, 0, 210); }"));
    auto *shadow = new QGraphicsDropShadowEffect(m_pill);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 110));
    m_pill->setGraphicsEffect(shadow);
    m_pill->setIcon(icon(QStringLiteral("zoom_out_map"), Qt::white));
    m_pill->setIconSize(QSize(18, 18));
    m_pill->hide();
    connect(m_pill, &QPushButton::clicked, this, &MivoZoom::reset);
}

MivoZoom::~MivoZoom() = default;

MivoPlacesHost *MivoZoom::builder(QWidget *child) {
    return new MivoPlacesHost(new MivoZoom(child, 4));
}

void MivoZoom::zoomTo(qreal factor, QPointF anchor) {
    factor = std::clamp(std::isfinite(factor) ? factor : 1.0, 1.0, m_maxScale);
    const QPointF scenePoint = m_view->mapToScene(anchor.toPoint());
    m_view->setTransform(QTransform::fromScale(factor, factor));
    followTransform();
    const QPointF moved = m_view->mapFromScene(scenePoint) - anchor;
    QScrollBar *h = m_view->horizontalScrollBar();
    QScrollBar *v = m_view->verticalScrollBar();
    h->setValue(h->value() + qRound(moved.x()));
    v->setValue(v->value() + qRound(moved.y()));
}

void MivoZoom::reset() {
    m_view->resetTransform();
    followTransform();
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
}

void MivoZoom::followTransform() {
    const qreal now = largestAxisScale(m_view->transform());
    if (std::abs(now - m_scale) <= threshold)
        return;
    m_scale = now;
    m_view->setDragMode(panning() ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    m_pill->setText(QString::number(qRound(m_scale * 100)) + QStringLiteral("%  →  100%"));
    m_pill->setAccessibleName(m_pill->text());
    m_pill->setVisible(panning());
    placePill();
    if (m_pill->isVisible())
        m_pill->raise();
    holdStill();
    Q_EMIT scaleChanged(m_scale);
}

void MivoZoom::holdStill() {
    // Without zoom the page does not move.
    if (panning())
        return;
    for (QScrollBar *bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
        if (bar->value() != bar->minimum())
            bar->setValue(bar->minimum());
}

void MivoZoom::placePill() {
    // Measured only while shown: at factor 1 the pill, and the font it is set in, wait.
    if (m_pill->isHidden())
        return;
    m_pill->adjustSize();
    m_pill->move(width() - pillRight - m_pill->width(), pillTop);
}

void MivoZoom::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    placePill();
}

bool MivoZoom::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize: {
        const QSize size = m_view->viewport()->size();
        m_proxy->resize(size);
        m_view->setSceneRect(0, 0, size.width(), size.height());
        holdStill();
        break;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            break;
        const int steps = wheel->angleDelta().y();
        if (steps != 0)
            zoomTo(m_scale * std::pow(1.0015, steps), wheel->position());
        return true;
    }
    case QEvent::NativeGesture: {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            break;
        zoomTo(largestAxisScale(m_view->transform()) * (1 + gesture->value()), gesture->position());
        return true;
    }
    case QEvent::Gesture: {
        auto *gestures = static_cast<QGestureEvent *>(event);
        auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture));
        if (!pinch)
            break;
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
            const QPointF centre = m_view->viewport()->mapFromGlobal(pinch->centerPoint());
            zoomTo(largestAxisScale(m_view->transform()) * pinch->scaleFactor(), centre);
        }
        gestures->accept(pinch);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
