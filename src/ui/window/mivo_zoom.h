#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

class MivoPlacesHost;
class QGraphicsProxyWidget;
class QGraphicsView;
class QPushButton;

// Enlarges the whole page stack, pages and panels alike: pinch or Ctrl+wheel zoom from 1 to
// maxScale, dragging pans while zoomed in, and a pill at the top right shows the factor and
// brings it back to 1 with one tap. The child lives in one graphics proxy that always has the
// view's size, so at factor 1 it fills the window exactly.
class MivoZoom : public QWidget {
    Q_OBJECT
public:
    explicit MivoZoom(QWidget *child, qreal maxScale = 4, QWidget *parent = nullptr);
    ~MivoZoom() override;

    // The window's content around a page stack: the placements host around a zoom wrapper of
    // factor up to 4 around the child (an empty box when there is none).
    static MivoPlacesHost *builder(QWidget *child);

    QWidget *child() const { return m_child; }
    qreal maxScale() const { return m_maxScale; }
    // The factor last taken over from the view's transformation.
    qreal scale() const { return m_scale; }
    bool panning() const { return m_scale > 1.01; }

    // Zooms to a factor (held within 1 and maxScale), keeping the point under anchor (in the
    // view's coordinates) in place. Pinches and Ctrl+wheel come here.
    void zoomTo(qreal factor, QPointF anchor);
    // Back to factor 1 with no offset.
    void reset();

    QGraphicsView *view() const { return m_view; }

Q_SIGNALS:
    void scaleChanged(qreal scale);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followTransform();
    void placePill();
    void holdStill();

    QPointer<QWidget> m_child;
    qreal m_maxScale;
    qreal m_scale = 1;
    QGraphicsView *m_view;
    QGraphicsProxyWidget *m_proxy;
    QPushButton *m_pill;
};
