/*
 * Holds the small building blocks of the pages: cards with a title or a figure, the pill, the
 * empty message and the offline strip. Constructors build the child widgets first and then fill
 * them through the same setters or refresh that callers use later, so both paths give the same
 * look. Glows are painted by the parent widget, beneath its children. The strip alone follows a
 * store, reading its state again on each queueChanged.
 */
#include "ui/widgets/ev.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "ui/theme/colors.h"
#include "ui/theme/glow_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/sanatan_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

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
        // The gradient runs down the bar's full height, from accent at the top to gold at the
        // bottom.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, colors::accent);
        g.setColorAt(1, colors::gold);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// A one-line label cut with an ellipsis when it does not fit; text() keeps the whole text.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // A minimum width of 0 lets a layout squeeze the label below its text, which is when the
    // ellipsis comes in; the height stays that of the line.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        // Cut at each paint from the whole text, so the label follows a new width without any
        // state of its own.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shown);
    }
};

// The blurred glow of an icon's glyph.
QImage glyphGlow(const QString &name, int size, const GlowShadow &shadow, qreal dpr) {
    const int reach = shadow.reach();
    // Room for the blur on each side of the glyph, in real pixels: a size of 40 with a reach of 24
    // at a ratio of 2 makes an image 176 pixels wide and high.
    QImage image(QSize(size + 2 * reach, size + 2 * reach) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the blur changes the image's pixels.
        QPainter p(&image);
        p.setFont(iconFont(size));
        p.setPen(shadow.color);
        p.drawText(QRectF(reach, reach, size, size), Qt::AlignCenter, name);
    }
    // Sigma is in logical pixels while the blur works on real ones, hence the ratio.
    blurAlpha(image, shadow.sigma() * dpr);
    return image;
}

} // namespace

// --- SectionCard

SectionCard::SectionCard(const QString &title, QWidget *child, const QString &icon, QWidget *parent)
    : HudPanel(0.35, std::nullopt, parent)
    , m_bar(new AccentBar(this))
    , m_titleLabel(new SanatanText({}, this)) {
    // The padding sits on the widget itself, so the layout keeps margins of 0 and still stays
    // inside it.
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
        // The :: is needed: the local variable hides the function of the same name, even within
        // its own initialiser.
        QLabel *iconLabel = ::iconLabel(icon, 18, colors::accent, this);
        iconLabel->setObjectName(QStringLiteral("sectionIcon"));
        head->addWidget(iconLabel, 0, Qt::AlignVCenter);
        head->addSpacing(8);
    }
    m_titleLabel->setObjectName(QStringLiteral("sectionTitle"));
    m_titleLabel->setFont(hudFont(14, 800, 1.1));
    m_titleLabel->setWordWrap(true);
    head->addWidget(m_titleLabel, 1);
    m_body->addLayout(head);
    // Called last, as these use the title label and the body layout made above.
    setTitle(title);
    setChild(child);
}

void SectionCard::setTitle(const QString &title) {
    m_title = title;
    // Only the shown text is in capitals; m_title and the accessible name keep the title as given.
    m_titleLabel->setSourceText(title.toUpper());
    setAccessibleName(title);
}

// Takes the place of the old child, which is deleted, so callers must not use it afterwards. Null
// leaves the card with its head alone.
void SectionCard::setChild(QWidget *child) {
    // Without this check, setting the same child again would delete the very widget about to be
    // added.
    if (child == m_child)
        return;
    delete m_child.data();
    m_child = child;
    if (child)
        m_body->addWidget(child);
}

QRect SectionCard::barRect() const {
    return m_bar->geometry();
}

void SectionCard::paintEvent(QPaintEvent *event) {
    // The panel goes first, so that its background does not cover the glow; the bar, a child
    // widget, is then painted over both.
    HudPanel::paintEvent(event);
    QPainter p(this);
    paintGlow(p, QRectF(barRect()), 2, neonGlow(colors::accent, 0.5));
}

// --- StatCard

StatCard::StatCard(const QString &label, const QString &value, std::optional<QColor> color, QWidget *parent)
    : HudPanel(0.5, colors::accent, parent)
    , m_label(new ElidedLabel(this))
    , m_value(new GlowLabel({}, {}, this)) {
    setContentsMargins(16, 16, 16, 16);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_label->setObjectName(QStringLiteral("statLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(hudFont(11, 400, 1.1));
    setTextColor(m_label, colors::muted);
    m_value->setObjectName(QStringLiteral("statValue"));
    column->addWidget(m_label);
    column->addWidget(m_value);
    setLabel(label);
    setValue(value);
    setColor(color);
}

QString StatCard::label() const {
    return m_label->text();
}

QString StatCard::value() const {
    return m_value->text();
}

// label() returns the capitals set here, not the text passed in; the accessible name keeps the
// original.
void StatCard::setLabel(const QString &label) {
    m_label->setText(label.toUpper());
    m_label->setAccessibleName(label);
}

void StatCard::setValue(const QString &value) {
    m_value->setText(value);
}

void StatCard::setColor(std::optional<QColor> color) {
    // No colour means the normal text colour, so a card can be set back after a highlight.
    m_value->setColor(color.value_or(colors::onSurface));
}

// --- Pill

Pill::Pill(const QString &text, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_color(color) {
    setObjectName(QStringLiteral("pill"));
    setFont(hudFont(11.5, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(text);
}

void Pill::setText(const QString &text) {
    m_text = text;
    setAccessibleName(text);
    // The size policy is fixed, so the pill changes width only when the layout asks for the new
    // hint.
    updateGeometry();
    update();
}

void Pill::setColor(std::optional<QColor> color) {
    m_color = color;
    update();
}

QColor Pill::fillColor() const {
    // One colour serves the whole pill: 15% for the fill, 40% for the border and full strength for
    // the text. Without a colour, the fill and border use the accent, but the text has its own
    // default.
    return colors::withOpacity(m_color.value_or(colors::accent), 0.15);
}

QColor Pill::borderColor() const {
    return colors::withOpacity(m_color.value_or(colors::accent), 0.40);
}

QColor Pill::textColor() const {
    return m_color.value_or(colors::pillText);
}

QSize Pill::sizeHint() const {
    const QFontMetrics fm(font());
    // The 16 and 6 are the insets of 8 and 3 on both sides in paintEvent, and must change with
    // them: a text 40 wide in a font 15 high gives 56 by 21.
    return {fm.horizontalAdvance(m_text) + 16, fm.height() + 6};
}

void Pill::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes the ends round, up to a radius of 20: a pill 21 high has a box of 20
    // and a radius of 10.
    const qreal r = std::min<qreal>(20, box.height() / 2);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, r, r);
    p.setPen(textColor());
    p.drawText(rect().adjusted(8, 3, -8, -3), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

// --- EmptyState

EmptyState::EmptyState(const QString &icon, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconLabel(iconLabel(icon, 40, colors::withOpacity(colors::accent, 0.7), this))
    , m_text(new QLabel(this)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 28, 0, 28);
    column->setSpacing(10);
    m_iconLabel->setObjectName(QStringLiteral("emptyIcon"));
    m_text->setObjectName(QStringLiteral("emptyText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    setTextColor(m_text, colors::muted);
    column->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    column->addWidget(m_text);
    setText(text);
}

QString EmptyState::text() const {
    return m_text->text();
}

void EmptyState::setText(const QString &text) {
    m_text->setText(text);
}

void EmptyState::paintEvent(QPaintEvent *) {
    const GlowShadow shadow{colors::withOpacity(colors::accent, 0.6), 16, 0};
    const int reach = shadow.reach();
    QPainter p(this);
    // Moved up and left by the reach, the margin around the glyph, so the glyph in the glow lies
    // right under the icon label.
    p.drawImage(m_iconLabel->geometry().topLeft() - QPoint(reach, reach),
                glyphGlow(m_icon, m_iconLabel->width(), shadow, devicePixelRatioF()));
}

// --- OfflineStrip

OfflineStrip::OfflineStrip(EventsStore *store, std::optional<qint64> occasionId, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_occasionId(occasionId)
    , m_strip(new QFrame(this))
    , m_icon(new QLabel(m_strip))
    , m_text(new QLabel(m_strip))
    , m_send(new QPushButton(t(QStringLiteral("Send now")), m_strip)) {
    setObjectName(QStringLiteral("offlineStrip"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_strip);
    m_strip->setObjectName(QStringLiteral("offlineBox"));
    // The selector names the box because QLabel is a QFrame too: a plain QFrame rule would also
    // draw a border around the icon and the text. The alpha values 38 and 128 of 255 are about 15%
    // and 50%.
    m_strip->setStyleSheet(QStringLiteral("QFrame#offlineBox { background: rgba(255,178,63,38);"
                                          " border: 1px solid rgba(255,178,63,128); border-radius: 10px; }"));
    auto *row = new QHBoxLayout(m_strip);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    m_icon->setObjectName(QStringLiteral("offlineIcon"));
    m_icon->setFixedSize(18, 18);
    m_text->setObjectName(QStringLiteral("offlineText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(hudFont(12.5));
    m_send->setObjectName(QStringLiteral("sendNow"));
    setHudRole(m_send, QStringLiteral("text"));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    row->addWidget(m_send, 0, Qt::AlignVCenter);
    connect(m_send, &QPushButton::clicked, this, &OfflineStrip::sendNow);
    if (store)
        connect(store, &EventsStore::queueChanged, this, &OfflineStrip::refresh);
    // Sets the first state, also without a store, when the strip stays hidden.
    refresh();
}

int OfflineStrip::count() const {
    if (!m_store)
        return 0;
    // With an occasion, only its own waiting changes count; without one, the whole queue does.
    return m_occasionId ? m_store->pendingFor(*m_occasionId) : int(m_store->queue().size());
}

bool OfflineStrip::isShown() const {
    // Asks whether the strip was hidden on purpose, so the answer holds even while the page around
    // it is not on screen.
    return !m_strip->isHidden();
}

// Shows the strip when the store is offline or changes are waiting, and rebuilds its icon and text
// from scratch. Online with an empty queue, it returns early and leaves the old texts in the
// hidden strip.
void OfflineStrip::refresh() {
    const bool offline = m_store && m_store->offline();
    const int n = count();
    const bool shown = offline || n > 0;
    m_strip->setVisible(shown);
    // The gap of 8 below belongs to the shown strip; hidden, the widget takes up no height.
    layout()->setContentsMargins(0, 0, 0, shown ? 8 : 0);
    if (!shown)
        return;
    const QString iconName = offline ? QStringLiteral("cloud_off") : QStringLiteral("cloud_upload");
    // Drawn at a ratio of at least 2, so the icon has detail to spare on a plain screen.
    m_icon->setPixmap(iconPixmap(iconName, 18, colors::amber, std::max<qreal>(2.0, devicePixelRatioF())));
    // Offline with 3 changes waiting gives both sentences, joined by a space; offline with none
    // gives the first, online with 3 the second.
    QStringList parts;
    if (offline)
        parts << t(QStringLiteral("Offline — showing the copy on this phone."));
    if (n > 0)
        parts << QString::number(n) + QLatin1Char(' ') +
                     t(QStringLiteral("changes will be sent when you are online."));
    m_text->setText(parts.join(QLatin1Char(' ')));
    // Offline with nothing waiting shows the message without the button, as there is nothing to
    // send.
    m_send->setVisible(n > 0);
}

void OfflineStrip::sendNow() {
    if (!m_store)
        return;
    // Sent without waiting; the store reports the outcome through its notices.
    [](QPointer<EventsStore> store) -> QCoro::Task<void> {
        // The store comes in as a parameter because a coroutine copies its parameters into its own
        // frame; a capture would be gone with the temporary lambda once the coroutine is
        // suspended. Nothing here touches the strip, so it may be deleted while the sending goes
        // on.
        try {
            auto pass = store->flush();
            co_await std::move(pass);
        } catch (const std::exception &) {
            // A failed pass leaves the queue as it was; the strip keeps showing it.
        }
    }(m_store);
}
