#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A label showing one glyph of the icon font, size pixels square. Its picture is drawn on
// another thread from the moment the label is made, and taken when the label is first shown (or
// painted), so that building a page does not wait for the icon font.
class GlyphLabel : public QLabel {
    Q_OBJECT
public:
    // The picture is drawn at the host's pixel ratio, and at least at smallestRatio (2 keeps it
    // sharp in a zoomed window).
    GlyphLabel(const QString &name, int size, const QColor &color, QWidget *parent = nullptr,
               qreal smallestRatio = 2.0);

    // Shows another glyph of the same size and colour.
    void setGlyph(const QString &name);
    const QString &glyph() const { return m_name; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void takePicture();
    qreal pictureRatio() const;

    QString m_name;
    int m_size;
    QColor m_color;
    qreal m_smallestRatio;
    bool m_pending = false;
};
