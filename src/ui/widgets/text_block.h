#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

// A piece of plain text in one font that a widget paints itself, wrapped at word boundaries to
// the width it is given. Its sizes are measured once per text, font and width for the whole
// program: rows repeat the same few days and names, layouts ask for the same few widths again
// and again, and measuring an emoji goes through the colour emoji font, which is slow. The
// layout that paints it is made when it is first painted and shared by every block that paints
// the same text in the same font at the same width.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    // Takes a new text or font; an unchanged pair keeps the measures.
    void set(const QString &text, const QFont &font);
    const QString &text() const { return m_text; }
    const QFont &font() const { return m_font; }

    // The width of the text on one line.
    qreal naturalWidth() const { return oneLine().width(); }
    // The text's size when wrapped to `width`: as wide as its widest line, no wider than
    // `width` unless a single word is.
    QSizeF size(qreal width) const;
    // Paints the text wrapped to `width` with its top left corner at `at`, in the painter's pen.
    void draw(QPainter &painter, const QPointF &at, qreal width) const;

private:
    QSizeF oneLine() const;
    QString key() const;

    QString m_text;
    QFont m_font;
    mutable QSizeF m_oneLine{-1, -1};
    mutable std::shared_ptr<const QTextLayout> m_layout;
    mutable qreal m_layoutWidth = -1;
};
