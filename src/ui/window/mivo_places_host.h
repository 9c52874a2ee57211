#pragma once

#include <QPointer>
#include <QWidget>

class MivoPlaces;
namespace mivoplaces {
class Popup;
class Strip;
} // namespace mivoplaces

// The frame around the zoomed page stack: a strip of placements at the top, the child taking the
// rest of the height, a strip at the bottom, and the first open pop-up placement over all of
// them. The strips and the pop-up are hidden while they hold nothing; placements are not zoomed.
// The placements start when the host is first shown.
class MivoPlacesHost : public QWidget {
    Q_OBJECT
public:
    // places: the placements shown (the process's when null; not owned).
    explicit MivoPlacesHost(QWidget *child, QWidget *parent = nullptr, MivoPlaces *places = nullptr);

    QWidget *child() const { return m_child; }
    QWidget *topStrip() const;
    QWidget *bottomStrip() const;
    QWidget *popupLayer() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();

    QPointer<QWidget> m_child;
    MivoPlaces *m_places;
    mivoplaces::Strip *m_top;
    mivoplaces::Strip *m_bottom;
    mivoplaces::Popup *m_popup;
};
