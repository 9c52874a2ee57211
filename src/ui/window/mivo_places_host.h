#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class MivoPlaces;
class QVBoxLayout;
struct Placement;
namespace mivoplaces {
class Popup;
class Strip;
} // namespace mivoplaces

// The frame around the zoomed page stack: a strip of placements at the top, the child taking the
// rest of the height, a strip at the bottom, and the first open pop-up placement over all of
// them. The strips and the pop-up are built when they first have a placement to show, and are
// hidden while they hold nothing; placements are not zoomed. The placements start when the host
// is first shown.
class MivoPlacesHost : public QWidget {
    Q_OBJECT
public:
    // places: the placements shown (the process's when null; not owned).
    explicit MivoPlacesHost(QWidget *child, QWidget *parent = nullptr, MivoPlaces *places = nullptr);

    QWidget *child() const { return m_child; }
    // The strips and the pop-up layer, built (hidden and empty) on first ask when no placement
    // has needed them yet.
    QWidget *topStrip();
    QWidget *bottomStrip();
    QWidget *popupLayer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Edge { Top, Bottom };

    void relayout();
    mivoplaces::Strip *strip(Edge edge);
    mivoplaces::Popup *popup();
    void fillStrip(Edge edge, const QList<Placement> &items);

    QPointer<QWidget> m_child;
    MivoPlaces *m_places;
    QVBoxLayout *m_column;
    mivoplaces::Strip *m_top = nullptr;
    mivoplaces::Strip *m_bottom = nullptr;
    mivoplaces::Popup *m_popup = nullptr;
};
