#include "ui/widgets/measured_label.h"

#include <QHash>

namespace {

// Measures by key, kept while the UI runs; a few thousand at most before it starts afresh.
template <typename T>
QHash<QString, T> &table() {
    static QHash<QString, T> measures;
    if (measures.size() > 4096)
        measures.clear();
    return measures;
}

} // namespace

QString MeasuredLabel::Measure::key() const {
    QString out = font.key();
    for (const int n : {dpi, format, alignment, interaction, margin, indent, frame, int(wrap), int(buddy),
                        contents.left(), contents.top(), contents.right(), contents.bottom(), minimum.width(),
                        minimum.height(), maximumWidth})
        out += QLatin1Char('|') + QString::number(n);
    return out + QLatin1Char('|') + text;
}

MeasuredLabel::Measure MeasuredLabel::measure() const {
    // A style sheet may still change the font and the frame.
    ensurePolished();
    return {text(),
            font(),
            logicalDpiY(),
            int(textFormat()),
            int(alignment()),
            int(textInteractionFlags()),
            margin(),
            indent(),
            frameWidth(),
            wordWrap(),
            buddy() != nullptr,
            contentsMargins(),
            minimumSize(),
            maximumWidth()};
}

const QString &MeasuredLabel::key() const {
    Measure now = measure();
    if (m_measure != now) {
        m_key = now.key();
        m_measure = std::move(now);
        m_sizes.reset();
        m_heights.fill({0, 0});
    }
    return m_key;
}

MeasuredLabel::Sizes MeasuredLabel::sizes() const {
    const QString &at = key();
    if (m_sizes)
        return *m_sizes;
    QHash<QString, Sizes> &measured = table<Sizes>();
    if (const auto it = measured.constFind(at); it != measured.constEnd()) {
        m_sizes = *it;
    } else {
        m_sizes = Sizes{QLabel::sizeHint(), QLabel::minimumSizeHint()};
        measured.insert(at, *m_sizes);
    }
    return *m_sizes;
}

QSize MeasuredLabel::sizeHint() const {
    return pixmap().isNull() ? sizes().hint : QLabel::sizeHint();
}

QSize MeasuredLabel::minimumSizeHint() const {
    return pixmap().isNull() ? sizes().minimum : QLabel::minimumSizeHint();
}

int MeasuredLabel::heightForWidth(int width) const {
    if (!wordWrap() || !pixmap().isNull() || width <= 0)
        return QLabel::heightForWidth(width);
    const QString &measuring = key();
    for (const auto &[known, height] : m_heights)
        if (known == width)
            return height;
    QHash<QString, int> &measured = table<int>();
    const QString at = QString::number(width) + QLatin1Char('|') + measuring;
    int height = measured.value(at, -1);
    if (height < 0) {
        height = QLabel::heightForWidth(width);
        measured.insert(at, height);
    }
    m_heights[m_nextHeight] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % m_heights.size();
    return height;
}
