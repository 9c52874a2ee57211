#pragma once

#include <QPointer>
#include <QWidget>

// The frame around the zoomed page stack: a strip at the top, the child taking the rest of the
// height, a strip at the bottom, and a pop-up layer over all of them. The strips and the layer
// are hidden while they hold nothing; placements are not zoomed.
class MivoPlacesHost : public QWidget {
    Q_OBJECT
public:
    explicit MivoPlacesHost(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    QWidget *topStrip() const { return m_top; }
    QWidget *bottomStrip() const { return m_bottom; }
    QWidget *popupLayer() const { return m_popup; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_child;
    QWidget *m_top;
    QWidget *m_bottom;
    QWidget *m_popup;
};
