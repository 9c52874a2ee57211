#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// A label that does not measure the same thing twice. Lists repeat the same few days and names,
// layouts ask a wrapped label for its height at the same few widths again and again, and each
// measure of an emoji goes through the colour emoji font, which is slow.
// - A one-line label takes its size from the first such label that measured the same text in
//   the same font and frame, anywhere in the program.
// - A word-wrapped label keeps its heights for the last few widths it was asked about, until its
//   text, font or frame changes.
class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    struct Sizes {
        QSize hint;
        QSize minimum;
    };
    // What a label's measure reads.
    struct Measure {
        QString text;
        QFont font;
        int format = 0;
        int alignment = 0;
        int margin = 0;
        int indent = 0;
        int frame = 0;
        bool wrap = false;
        QMargins contents;
        bool operator==(const Measure &) const = default;
        QString key() const;
    };
    Measure measure() const;
    Sizes sizes() const;

    mutable std::optional<Measure> m_measure;
    mutable Sizes m_sizes;
    mutable std::optional<Measure> m_wrapMeasure;
    mutable std::array<std::pair<int, int>, 4> m_heights{}; // width, height; width 0 unused
    mutable size_t m_nextHeight = 0;
};
