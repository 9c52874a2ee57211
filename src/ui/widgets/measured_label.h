#pragma once

#include "ui/widgets/label_measures.h"

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// A label that does not measure the same thing twice. Lists repeat the same few days and names,
// layouts ask a wrapped label for its height at the same few widths again and again, and each
// measure of an emoji goes through the colour emoji font, which decodes the emoji's picture
// every time.
// - A label takes its sizes from the first label that measured the same text in the same font,
//   frame and limits, anywhere in the program, or in the run before (LabelMeasures), which it
//   checks once the start has settled.
// - A word-wrapped label takes its height at a width the same way, and keeps its own heights for
//   the last few widths it was asked about, until its text, font or frame changes.
// - A label of plain text works its sizes out as QLabel does, but lays its text out fewer times:
//   once on one line, and again only at widths too narrow for that line.
class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // The key its measures are shared and kept under: everything they depend on.
    const QString &measureKey() const { return key(); }

private:
    using Sizes = LabelMeasures::Sizes;
    // What a label's measure reads.
    struct Measure {
        QString text;
        QFont font;
        int dpi = 0;
        int format = 0;
        int alignment = 0;
        int interaction = 0;
        int margin = 0;
        int indent = 0;
        int frame = 0;
        int focus = 0;
        bool wrap = false;
        bool buddy = false;
        QMargins contents;
        QSize minimum;
        int maximumWidth = 0;
        bool operator==(const Measure &) const = default;
        QString key() const;
    };
    Measure measure() const;
    // The key of what the label measures now; a change forgets the label's own measures.
    const QString &key() const;
    Sizes sizes() const;
    // Its sizes and heights as measured now, kept nowhere.
    Sizes measureSizes() const;
    int measureHeight(int width, const QRect &oneLine) const;
    // Measure the label again for sizes, or a height at a width, that it took from an earlier run,
    // and lay it out again if what it used no longer holds.
    void checkSizes(const Sizes &used);
    void checkHeight(int width, int used);
    // The label while it is there, for a check that runs later, outside a const call.
    QPointer<MeasuredLabel> self() const;
    // Whether QLabel measures the text with the font's metrics alone (plain text, no text
    // control, no shortcut), so that the label may do the same itself.
    bool plain() const;
    // The size QLabel gives a plain label at `width` (-1: its preferred size), with the text's
    // bounds on one line known.
    QSize plainSize(int width, const QRect &oneLine) const;
    // The bounds of the text laid out `width` wide, as QLabel asks for them.
    QRect textBounds(int width, const QRect &oneLine) const;
    // The flags QLabel measures the text with.
    int textFlags() const;

    mutable std::optional<Measure> m_measure;
    mutable QString m_key;
    mutable std::optional<Sizes> m_sizes;
    mutable bool m_sizesEarlier = false;                    // m_sizes are an earlier run's, not checked yet
    mutable std::array<std::pair<int, int>, 4> m_heights{}; // width, height; width 0 unused
    mutable size_t m_nextHeight = 0;
};
