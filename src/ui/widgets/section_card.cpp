/*
 * Builds a card from a head row (bar, optional icon, title) with one replaceable child below it.
 * The constructor lays out the head first and then goes through setTitle() and setChild(), so
 * later changes take the same path. The bar is a small widget of its own, while its glow is
 * painted by the card.
 */
#include "ui/widgets/section_card.h"

#include "ui/theme/colors.h"
#include "ui/theme/glow.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/sanatan_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The accent bar at the start of a section card's head.
class AccentBar : public QWidget {
public:
    explicit AccentBar(QWidget *parent)
        : QWidget(parent) {
        setFixedSize(4, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, colors::accent);
        g.setColorAt(1, colors::gold);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // The radius is half the bar's 4 px width, which makes its ends fully round.
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

} // namespace

SectionCard::SectionCard(const QString &title, QWidget *child, const QString &icon, QWidget *parent)
    : HudPanel(0.35, std::nullopt, parent)
    , m_bar(new AccentBar(this))
    , m_titleLabel(new SanatanText({}, this)) {
    setContentsMargins(16, 14, 16, 16);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    m_bar->setObjectName(QStringLiteral("sectionBar"));
    head->addWidget(m_bar, 0, Qt::AlignVCenter);
    head->addSpacing(10);
    if (!icon.isEmpty()) {
        // The local variable hides the function of the same name, hence the leading colons.
        QLabel *iconLabel = ::iconLabel(icon, 18, colors::accent, this);
        iconLabel->setObjectName(QStringLiteral("sectionIcon"));
        head->addWidget(iconLabel, 0, Qt::AlignVCenter);
        head->addSpacing(8);
    }
    m_titleLabel->setObjectName(QStringLiteral("sectionTitle"));
    m_titleLabel->setFont(textFont(TextSize::Body, 800, 1.1));
    m_titleLabel->setWordWrap(true);
    head->addWidget(m_titleLabel, 1);
    m_body->addLayout(head);
    setTitle(title);
    setChild(child);
}

void SectionCard::setTitle(const QString &title) {
    m_title = title;
    // Only the shown title is in capitals; title() and the card's accessible name keep the case
    // given.
    m_titleLabel->setSourceText(title.toUpper());
    setAccessibleName(title);
}

void SectionCard::setChild(QWidget *child) {
    // Without this check, setting the current child again would delete it and then add the dead
    // widget to the layout.
    if (child == m_child)
        return;
    // The QPointer turns null if the child was destroyed elsewhere, so it is not deleted twice; a
    // null child just leaves the card empty.
    delete m_child.data();
    m_child = child;
    if (child)
        m_body->addWidget(child);
}

QRect SectionCard::barRect() const {
    return m_bar->geometry();
}

void SectionCard::paintEvent(QPaintEvent *event) {
    HudPanel::paintEvent(event);
    QPainter p(this);
    // Painted by the card because the 4 by 18 px bar would clip a glow reaching past its edges.
    // Child widgets paint after their parent, so the bar lies on top of it.
    paintGlow(p, QRectF(barRect()), 2, neonGlow(colors::accent, 0.5));
}
