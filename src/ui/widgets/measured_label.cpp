#include "ui/widgets/measured_label.h"

#include <QFontMetrics>
#include <QPointer>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace {

// How far past the width of its line a text may still need room: past its one-line width and
// this much more, a text stays on one line. No glyph reaches this far beyond its advance.
int overhang(const QFontMetrics &metrics) {
    return 2 * metrics.lineSpacing();
}

} // namespace

QString MeasuredLabel::Measure::key() const {
    QString out = font.key();
    for (const int n : {dpi, format, alignment, interaction, margin, indent, frame, focus, int(wrap),
                        int(buddy), contents.left(), contents.top(), contents.right(), contents.bottom(),
                        minimum.width(), minimum.height(), maximumWidth})
        out += QLatin1Char('|') + QString::number(n);
    return out + QLatin1Char('|') + text;
}

MeasuredLabel::Measure MeasuredLabel::measure() const {
    // The style (a role's font) or a style sheet may still change the font and the frame.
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
            int(focusPolicy()),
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
    LabelMeasures &kept = LabelMeasures::shared();
    if (const auto found = kept.sizes(at)) {
        m_sizes = found->value;
        m_sizesEarlier = found->earlier;
        if (found->earlier)
            kept.checkLater([label = self(), used = found->value] {
                if (label)
                    label->checkSizes(used);
            });
    } else {
        m_sizes = measureSizes();
        m_sizesEarlier = false;
        kept.setSizes(at, *m_sizes);
    }
    return *m_sizes;
}

MeasuredLabel::Sizes MeasuredLabel::measureSizes() const {
    if (!plain())
        return Sizes{QLabel::sizeHint(), QLabel::minimumSizeHint(), {}};
    // As QLabel: preferred, then at least one line high and as narrow as the text goes.
    const QRect oneLine = fontMetrics().boundingRect(0, 0, QWIDGETSIZE_MAX, 2000, textFlags(), text());
    const QSize hint = plainSize(-1, oneLine);
    const QSize minimum(plainSize(0, oneLine).width(),
                        std::min(hint.height(), plainSize(QWIDGETSIZE_MAX, oneLine).height()));
    return Sizes{hint, minimum, oneLine};
}

int MeasuredLabel::measureHeight(int width, const QRect &oneLine) const {
    return plain() ? plainSize(width, oneLine).height() : QLabel::heightForWidth(width);
}

QPointer<MeasuredLabel> MeasuredLabel::self() const {
    return const_cast<MeasuredLabel *>(this);
}

void MeasuredLabel::checkSizes(const Sizes &used) {
    const Sizes now = measureSizes();
    LabelMeasures::shared().setSizes(key(), now);
    if (now == used) {
        m_sizesEarlier = false;
        return;
    }
    m_sizes.reset();
    m_heights.fill({0, 0});
    updateGeometry();
}

void MeasuredLabel::checkHeight(int width, int used) {
    // From its sizes as measured now: those it holds may be the earlier run's too.
    const int now = measureHeight(width, measureSizes().oneLine);
    LabelMeasures::shared().setHeight(LabelMeasures::heightKey(width, key()), now);
    if (now == used)
        return;
    m_heights.fill({0, 0});
    updateGeometry();
}

bool MeasuredLabel::plain() const {
    const Qt::TextFormat format = textFormat();
    return !text().isEmpty() && pixmap().isNull() && buddy() == nullptr && focusPolicy() == Qt::NoFocus &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text())));
}

int MeasuredLabel::textFlags() const {
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(alignment()) | Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : 0);
    // Centring is left out, as QLabel leaves it out: only the size counts.
    return int(QStyle::visualAlignment(direction, Qt::Alignment(QFlag(flags)))) &
           ~(Qt::AlignVCenter | Qt::AlignHCenter);
}

QRect MeasuredLabel::textBounds(int width, const QRect &oneLine) const {
    if (!wordWrap() || width >= oneLine.width() + overhang(fontMetrics()))
        return oneLine;
    return fontMetrics().boundingRect(0, 0, width, 2000, textFlags(), text());
}

QSize MeasuredLabel::plainSize(int width, const QRect &oneLine) const {
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins contents = contentsMargins();
    const QSize around(contents.left() + contents.right(), contents.top() + contents.bottom());
    const QFontMetrics metrics = fontMetrics();
    const int align = textFlags();
    int hextra = 2 * margin();
    int vextra = hextra;
    int inset = indent();
    if (inset < 0 && frameWidth() != 0)
        inset = metrics.horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (inset > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += inset;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += inset;
    }
    const bool tryWidth = width < 0 && wordWrap();
    if (tryWidth)
        width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
    else if (width < 0)
        width = 2000;
    width -= hextra + around.width();
    QRect bounds = textBounds(width, oneLine);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = textBounds(width / 2, oneLine);
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = textBounds(width / 4, oneLine);
    return (QSize(bounds.width() + hextra, bounds.height() + vextra) + around).expandedTo(minimumSize());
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
    LabelMeasures &kept = LabelMeasures::shared();
    const QString at = LabelMeasures::heightKey(width, measuring);
    int height = 0;
    bool earlier = false;
    if (const auto found = kept.height(at)) {
        height = found->value;
        earlier = found->earlier;
    } else {
        height = measureHeight(width, sizes().oneLine);
        // Worked out from sizes of the run before, it is checked with them.
        earlier = plain() && m_sizesEarlier;
        kept.setHeight(at, height, earlier);
    }
    if (earlier)
        kept.checkLater([label = self(), width, used = height] {
            if (label)
                label->checkHeight(width, used);
        });
    m_heights[m_nextHeight] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % m_heights.size();
    return height;
}
