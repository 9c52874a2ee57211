#pragma once

#include "ui/theme/glow.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// The style of a big glowing figure: its font, colour and one text shadow.
struct GlowTextStyle {
    QFont font;
    QColor color;
    GlowShadow shadow;
};

GlowTextStyle glowText(const QColor &color);

// A line of plain text drawn in a glowing style (glowText of its colour by default).
class GlowLabel : public QWidget {
    Q_OBJECT
public:
    explicit GlowLabel(const QString &text = {}, const QColor &color = {}, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const GlowTextStyle &style() const { return m_style; }
    void setStyle(const GlowTextStyle &style);
    void setColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();
    QString shownText() const;
    void paintShadow(QPainter &painter, const QRectF &target) const;

    QString m_text;
    GlowTextStyle m_style;
    GlowHalo *m_halo;
};
