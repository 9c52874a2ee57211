#include "ui/widgets/measured_label.h"

#include <QHash>

QString MeasuredLabel::Measure::key() const {
    QString out = font.key();
    for (const int n : {format, alignment, margin, indent, frame, int(wrap), contents.left(), contents.top(),
                        contents.right(), contents.bottom()})
        out += QLatin1Char('|') + QString::number(n);
    return out + QLatin1Char('|') + text;
}

MeasuredLabel::Measure MeasuredLabel::measure() const {
    return {text(),   font(),       int(textFormat()), int(alignment()), margin(),
            indent(), frameWidth(), wordWrap(),        contentsMargins()};
}

MeasuredLabel::Sizes MeasuredLabel::sizes() const {
    Measure now = measure();
    if (m_measure == now)
        return m_sizes;
    // Sizes by measure, kept while the UI runs; a few thousand at most before it starts afresh.
    static QHash<QString, Sizes> measured;
    const QString key = now.key();
    if (const auto it = measured.constFind(key); it != measured.constEnd()) {
        m_sizes = *it;
    } else {
        if (measured.size() > 4096)
            measured.clear();
        m_sizes = {QLabel::sizeHint(), QLabel::minimumSizeHint()};
        measured.insert(key, m_sizes);
    }
    m_measure = std::move(now);
    return m_sizes;
}

QSize MeasuredLabel::sizeHint() const {
    return wordWrap() || !pixmap().isNull() ? QLabel::sizeHint() : sizes().hint;
}

QSize MeasuredLabel::minimumSizeHint() const {
    return wordWrap() || !pixmap().isNull() ? QLabel::minimumSizeHint() : sizes().minimum;
}

int MeasuredLabel::heightForWidth(int width) const {
    if (!wordWrap() || !pixmap().isNull() || width <= 0)
        return QLabel::heightForWidth(width);
    Measure now = measure();
    if (m_wrapMeasure != now) {
        m_wrapMeasure = std::move(now);
        m_heights.fill({0, 0});
    }
    for (const auto &[at, height] : m_heights)
        if (at == width)
            return height;
    const int height = QLabel::heightForWidth(width);
    m_heights[m_nextHeight] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % m_heights.size();
    return height;
}
