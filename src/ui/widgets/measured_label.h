#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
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
//   frame and limits, anywhere in the program.
// - A word-wrapped label takes its height at a width the same way, and keeps its own heights for
//   the last few widths it was asked about, until its text, font or frame changes.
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
        int dpi = 0;
        int format = 0;
        int alignment = 0;
        int interaction = 0;
        int margin = 0;
        int indent = 0;
        int frame = 0;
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

    mutable std::optional<Measure> m_measure;
    mutable QString m_key;
    mutable std::optional<Sizes> m_sizes;
    mutable std::array<std::pair<int, int>, 4> m_heights{}; // width, height; width 0 unused
    mutable size_t m_nextHeight = 0;
};
