#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

// A picture from the network through the one loader: a placeholder while it loads (and, unless
// it hides then, when it fails), then the picture fitted whole or cropped to fill. Clickable
// when told so; seen by assistive technology as a graphic (a button when clickable) named by
// its description.
class NetPicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Whole, Fill };

    explicit NetPicture(QWidget *parent = nullptr);

    // Starts loading the address; a text that is not http or https fails at once.
    void setSource(const QString &text);
    QUrl source() const { return m_url; }
    void setFit(Fit fit) { m_fit = fit; }
    // Clipped to a circle instead of a rounded square.
    void setRound(bool round) { m_round = round; }
    // At its own height (held within its width) instead of the height it is given.
    void setNaturalHeight(bool natural);
    // Takes no room once loading failed.
    void setHiddenOnFailure(bool hidden) { m_hideOnFailure = hidden; }
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }
    bool hasPicture() const { return !m_image.isNull(); }
    bool hasFailed() const { return m_failed; }

    bool hasHeightForWidth() const override { return m_natural; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();
    void ready();
    void failed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void take(const QImage &image);
    void fail();

    QUrl m_url;
    QImage m_image;
    Fit m_fit = Fit::Whole;
    bool m_natural = false;
    bool m_hideOnFailure = false;
    bool m_round = false;
    bool m_clickable = false;
    bool m_failed = false;
};
