#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// A light icon-only button that paints one glyph of the icon font itself, for rows that repeat
// it hundreds of times. Its tooltip and accessible name are both the given (translated) text;
// hovered or pressed it shows the accent's soft background, focused a ring.
class GlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    GlyphButton(const QString &glyph, const QString &tooltip, QWidget *parent = nullptr, int size = 22,
                const QColor &color = {});

    const QString &glyph() const { return m_glyph; }
    // Sets the tooltip and the accessible name together.
    void setLabel(const QString &text);
    // The glyph's colour (the text colour when invalid).
    void setColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_glyph;
    int m_size;
    QColor m_color;
};
