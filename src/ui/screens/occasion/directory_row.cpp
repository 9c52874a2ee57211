/*
 * Shows one directory vendor by painting its texts straight onto the row and laying a few child
 * buttons among them. New data comes in through update(), and render() turns it into texts and
 * drops the old measurements. Positions are worked out in placesAt() and shared through places()
 * by the height, the buttons and the painting, which keeps a flag beside its own review. The two
 * buttons' actions, asking for a quote and reporting a review, post to the occasion's store.
 */
#include "ui/screens/occasion/directory_row.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/util/log.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/tonal_button.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 8;
constexpr int kFlag = 16;

} // namespace

DirectoryRow::DirectoryRow(const Occ &occ, const DirectoryVendor &vendor, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_vendor(vendor) {
    setObjectName(QStringLiteral("directoryRow_") + QString::number(m_vendor.id));
    m_ask = new TonalButton(QString(), this);
    m_ask->setObjectName(QStringLiteral("directoryAsk"));
    // The vendor is read at the moment of the click, so the path follows the latest update():
    // vendor 12 gives "directory/12/use".
    connect(m_ask, &QAbstractButton::clicked, this, [this] {
        postWhileBusy(m_ask, occasion(),
                      QStringLiteral("directory/") + pathSegment(QString::number(m_vendor.id)) +
                          QStringLiteral("/use"),
                      {});
    });
    connect(&appLang(), &AppLang::changed, this, [this] { render(); });
    // Comes last because render() writes to m_ask, which must exist by then.
    update(occ, vendor);
}

DirectoryRow::~DirectoryRow() = default;

void DirectoryRow::update(const Occ &occ, const DirectoryVendor &vendor) {
    m_vendor = vendor;
    setOccasion(occ);
    render();
}

// Counts by the vendor's reviews and not by m_reviewTexts, which may still hold blocks left from a
// longer list.
QStringList DirectoryRow::reviewLines() const {
    QStringList out;
    for (size_t i = 0; i < m_vendor.reviews.size(); ++i)
        out << m_reviewTexts[i]->text();
    return out;
}

void DirectoryRow::render() {
    const DirectoryVendor &v = m_vendor;
    QString head = v.name + QStringLiteral(" · ") + t(v.kind);
    if (v.city)
        head += QStringLiteral(" · ") + *v.city;
    m_head.set(head, textFont(TextSize::Body, 700));
    m_avg.set(v.avg ? QStringLiteral("★ ") + *v.avg + QStringLiteral(" (") + v.count + QLatin1Char(')')
                    : QString(),
              textFont(TextSize::Small, 600));
    // The pill is made once and then kept; a later vendor that is not near only hides it.
    if (v.near && !m_near) {
        m_near = new Pill(QString(), colors::green, this);
        m_near->setObjectName(QStringLiteral("directoryNear"));
    }
    if (m_near) {
        m_near->setText(t(QStringLiteral("near you")));
        setShown(m_near, v.near);
    }
    const QString reportText = t(QStringLiteral("Report this review"));
    // Text blocks are only added, while surplus flags are deleted below. Going from three reviews
    // to one leaves three blocks and one flag, so loops over the blocks must stop at the number of
    // reviews.
    while (m_reviewTexts.size() < v.reviews.size())
        m_reviewTexts.push_back(std::make_unique<TextBlock>());
    while (m_flags.size() > v.reviews.size()) {
        delete m_flags.back();
        m_flags.pop_back();
    }
    for (size_t i = 0; i < v.reviews.size(); ++i) {
        const DirectoryVendor::Review &r = v.reviews[i];
        // The rating is clamped before it becomes a count of stars: 7 draws five stars and -2
        // draws none.
        const QString line = QString(int(std::clamp<qint64>(r.rating, 0, 5)), QChar(0x2605)) +
                             QLatin1Char(' ') + r.text.value_or(QString()) + QStringLiteral(" — ") +
                             r.shownAs;
        m_reviewTexts[i]->set(line, textFont(TextSize::Small));
        // Since i rises from 0 and each pass adds at most one flag, i equals the size exactly when
        // this review has no flag yet.
        if (i == m_flags.size()) {
            auto *flag = new GlyphButton(QStringLiteral("flag"), QString(), this, kFlag, colors::muted);
            flag->setObjectName(QStringLiteral("directoryReport_") + QString::number(i));
            setShown(flag, true);
            // The flag remembers its position, not a review id, because it is reused when the
            // reviews change. The bound is checked at the click against the reviews held then.
            connect(flag, &QAbstractButton::clicked, this, [this, i] {
                if (i < m_vendor.reviews.size())
                    report(m_vendor.reviews[i].id);
            });
            m_flags.push_back(flag);
        }
        m_flags[i]->setLabel(reportText + QStringLiteral(": ") + line);
    }
    m_ask->setText(t(QStringLiteral("Ask for a quote")));
    m_ask->setAccessibleName(m_ask->text() + QStringLiteral(": ") + v.name);
    setAccessibleName(head);
    QStringList details;
    if (v.avg)
        details << m_avg.text();
    if (v.near)
        details << m_near->text();
    setAccessibleDescription(details.join(QStringLiteral(" · ")));
    // Both measurements depend on the texts just set, so they go before the buttons are placed;
    // otherwise places() would answer with the old positions whenever the width is unchanged.
    m_places = {};
    m_hintHeight = -1;
    updateGeometry();
    placeButtons();
    // Without arguments this is QWidget's request to repaint, not the update() that takes a
    // vendor, so it does not lead back here.
    update();
}

// Holds one width at a time. The reference points at the member, so a call with another width
// overwrites what it shows.
const DirectoryRow::Places &DirectoryRow::places(int width) const {
    if (m_places.width != width)
        m_places = placesAt(width);
    return m_places;
}

// Stacks the parts from the top down. With no rating, no pill, a head 20 high and one review 24
// high, the review starts at 4 + 20 + 4 = 28 and the button at 28 + 24 + 2 + 4 = 58; a button 32
// high makes the row 58 + 32 + 6 = 96.
DirectoryRow::Places DirectoryRow::placesAt(int width) const {
    Places p;
    p.width = width;
    const qreal avgWidth = m_vendor.avg ? m_avg.naturalWidth() + kGap : 0;
    const qreal headWidth = std::max<qreal>(40, width - avgWidth);
    qreal y = 4;
    p.headHeight =
        std::max(m_head.size(headWidth).height(), m_vendor.avg ? m_avg.size(avgWidth).height() : 0);
    y += p.headHeight + 4;
    if (m_vendor.near && m_near) {
        p.near = QPoint(0, int(y));
        y += m_near->sizeHint().height() + 4;
    }
    const qreal reviewWidth = std::max<qreal>(40, width - kFlag - 8 - kGap);
    for (size_t i = 0; i < m_vendor.reviews.size(); ++i) {
        // A review takes at least 24 pixels, the flag's 16 and 8 more, even when its text is a
        // single line.
        const qreal h = std::max<qreal>(m_reviewTexts[i]->size(reviewWidth).height(), kFlag + 8);
        p.reviews.emplace_back(0, y, reviewWidth, h);
        y += h + 2;
    }
    p.ask = QPoint(0, int(std::ceil(y)) + 4);
    p.height = p.ask.y() + m_ask->sizeHint().height() + 6;
    return p;
}

int DirectoryRow::heightForWidth(int width) const {
    return places(width).height;
}

QSize DirectoryRow::sizeHint() const {
    // Measures through placesAt() and not places(), so asking for the hint does not push the row's
    // real width out of the cache.
    if (m_hintHeight < 0)
        m_hintHeight = placesAt(320).height;
    return {320, m_hintHeight};
}

// The height follows the width (heightForWidth); the least is the button below the head.
QSize DirectoryRow::minimumSizeHint() const {
    return {160, m_ask->sizeHint().height() + 24};
}

bool DirectoryRow::event(QEvent *event) {
    return takePolish(this, event) || OccasionRow::event(event);
}

void DirectoryRow::resizeEvent(QResizeEvent *event) {
    OccasionRow::resizeEvent(event);
    placeButtons();
}

void DirectoryRow::placeButtons() {
    const Places &p = places(width());
    if (m_near && m_vendor.near)
        m_near->setGeometry(QRect(p.near, m_near->sizeHint()));
    for (size_t i = 0; i < m_flags.size() && i < p.reviews.size(); ++i) {
        const QSize size = m_flags[i]->sizeHint();
        m_flags[i]->setGeometry(width() - size.width(), int(p.reviews[i].top()), size.width(), size.height());
    }
    m_ask->setGeometry(QRect(p.ask, m_ask->sizeHint()));
}

void DirectoryRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const Places &at = places(width());
    // This width and the head's must be worked out as in placesAt(), or the head would wrap
    // differently from its measured height. In a row 320 wide, a rating 52 wide takes 60 with the
    // gap: the head gets 260 and the rating starts at 268.
    const qreal avgWidth = m_vendor.avg ? m_avg.naturalWidth() + kGap : 0;
    p.setPen(colors::onSurface);
    m_head.draw(p, QPointF(0, 4), std::max<qreal>(40, width() - avgWidth));
    if (m_vendor.avg) {
        p.setPen(colors::gold);
        m_avg.draw(p, QPointF(width() - avgWidth + kGap, 4), avgWidth);
    }
    p.setPen(colors::onSurface);
    for (size_t i = 0; i < at.reviews.size(); ++i) {
        const QRectF &box = at.reviews[i];
        // A text lower than its box is centred in it: 16 in a box of 24 starts 4 down.
        const qreal h = m_reviewTexts[i]->size(box.width()).height();
        m_reviewTexts[i]->draw(p, QPointF(box.left(), box.top() + (box.height() - h) / 2), box.width());
    }
}

// The id is taken by value and the occasion copied before the wait, because the row may be updated
// or deleted while the question is open. After the wait only locals are used, and the guard tells
// whether the row is still there.
QCoro::Task<void> DirectoryRow::report(QString reviewId) {
    const QPointer<QWidget> guard(this);
    const OccasionRef occasion = this->occasion();
    bool yes = false;
    try {
        yes = co_await confirmBox(this, t(QStringLiteral("Report this review")));
    } catch (...) {
        qCDebug(lcApp) << "the question to report a review closed without an answer";
        co_return;
    }
    EventsStore *store = occasion.store();
    if (!yes || !stillShown(guard) || !store)
        co_return;
    const QString back =
        QStringLiteral("/occasions/") + QString::number(occasion.id()) + QStringLiteral("?tab=vendors");
    const QString path =
        QStringLiteral("/occasions/review/") + pathSegment(reviewId) + QStringLiteral("/report");
    Fields form{{QStringLiteral("back"), back}};
    QCoro::Task<ActResult> pending = store->act(path, std::move(form));
    co_await showAfter(screenOf(guard), std::move(pending), t(QStringLiteral("Done")));
}
