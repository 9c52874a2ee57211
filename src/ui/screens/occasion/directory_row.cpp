#include "ui/screens/occasion/directory_row.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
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

DirectoryRow::DirectoryRow(const Occ &occ, const json::object &vendor, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_vendor(read(vendor)) {
    setObjectName(QStringLiteral("directoryRow_") + m_vendor.id);
    m_ask = new TonalButton(QString(), this);
    m_ask->setObjectName(QStringLiteral("directoryAsk"));
    connect(m_ask, &QAbstractButton::clicked, this, [this] {
        postWhileBusy(m_ask, occasion(),
                      QStringLiteral("directory/") + pathSegment(m_vendor.id) + QStringLiteral("/use"), {});
    });
    connect(&appLang(), &AppLang::changed, this, [this] { render(); });
    update(occ, vendor);
}

DirectoryRow::~DirectoryRow() = default;

void DirectoryRow::update(const Occ &occ, const json::object &vendor) {
    m_vendor = read(vendor);
    setOccasion(occ);
    render();
}

DirectoryRow::Vendor DirectoryRow::read(const json::object &row) {
    Vendor v;
    v.id = QString::number(intOf(row, "id"));
    v.name = str(row, "name");
    v.kind = str(row, "kind");
    v.city = optStr(row, "city");
    if (const json::value *avg = row.if_contains("avg"); avg && !avg->is_null())
        v.avg = jsontext::textOf(*avg);
    v.count = jsontext::textOf(row, "n");
    v.near = isTrue(row, "near");
    for (const json::object *review : rowsOf(row, "reviews"))
        v.reviews.push_back({jsontext::textOf(*review, "id"), intOf(*review, "rating"),
                             optStr(*review, "text"), str(*review, "shown_as")});
    return v;
}

QStringList DirectoryRow::reviewLines() const {
    QStringList out;
    for (size_t i = 0; i < m_vendor.reviews.size(); ++i)
        out << m_reviewTexts[i]->text();
    return out;
}

void DirectoryRow::render() {
    const Vendor &v = m_vendor;
    QString head = v.name + QStringLiteral(" · ") + t(v.kind);
    if (v.city)
        head += QStringLiteral(" · ") + *v.city;
    m_head.set(head, hudFont(14, 700));
    m_avg.set(v.avg ? QStringLiteral("★ ") + *v.avg + QStringLiteral(" (") + v.count + QLatin1Char(')')
                    : QString(),
              hudFont(13, 600));
    if (v.near && !m_near) {
        m_near = new Pill(QString(), colors::green, this);
        m_near->setObjectName(QStringLiteral("directoryNear"));
    }
    if (m_near) {
        m_near->setText(t(QStringLiteral("near you")));
        m_near->setVisible(v.near);
    }
    const QString reportText = t(QStringLiteral("Report this review"));
    while (m_reviewTexts.size() < v.reviews.size())
        m_reviewTexts.push_back(std::make_unique<TextBlock>());
    while (m_flags.size() > v.reviews.size()) {
        delete m_flags.back();
        m_flags.pop_back();
    }
    for (size_t i = 0; i < v.reviews.size(); ++i) {
        const Review &r = v.reviews[i];
        const QString line = QString(int(std::clamp<qint64>(r.rating, 0, 5)), QChar(0x2605)) +
                             QLatin1Char(' ') + r.text.value_or(QString()) + QStringLiteral(" — ") +
                             r.shownAs;
        m_reviewTexts[i]->set(line, hudFont(12.5));
        if (i == m_flags.size()) {
            auto *flag = new GlyphButton(QStringLiteral("flag"), QString(), this, kFlag, colors::muted);
            flag->setObjectName(QStringLiteral("directoryReport_") + QString::number(i));
            flag->show();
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
    m_places = {};
    updateGeometry();
    placeButtons();
    update();
}

const DirectoryRow::Places &DirectoryRow::places(int width) const {
    if (m_places.width == width)
        return m_places;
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
        const qreal h = std::max<qreal>(m_reviewTexts[i]->size(reviewWidth).height(), kFlag + 8);
        p.reviews.emplace_back(0, y, reviewWidth, h);
        y += h + 2;
    }
    p.ask = QPoint(0, int(std::ceil(y)) + 4);
    p.height = p.ask.y() + m_ask->sizeHint().height() + 6;
    m_places = p;
    return m_places;
}

int DirectoryRow::heightForWidth(int width) const {
    return places(width).height;
}

QSize DirectoryRow::sizeHint() const {
    return {320, heightForWidth(320)};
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
        const qreal h = m_reviewTexts[i]->size(box.width()).height();
        m_reviewTexts[i]->draw(p, QPointF(box.left(), box.top() + (box.height() - h) / 2), box.width());
    }
}

QCoro::Task<void> DirectoryRow::report(QString reviewId) {
    const QPointer<QWidget> guard(this);
    const OccasionRef occasion = this->occasion();
    bool yes = false;
    try {
        yes = co_await confirmBox(this, t(QStringLiteral("Report this review")));
    } catch (...) {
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
