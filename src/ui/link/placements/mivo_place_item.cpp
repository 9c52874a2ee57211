/*
 * Draws one placement as a frame with its pieces in a column and a close button at the right. The
 * constructor settles the colours, then drawPieces picks one add function by the placement's kind,
 * and that function fills m_pieces from top to bottom. A set m_bg1 means the placement brings its
 * own background, which changes the look of the buttons and makes paintEvent draw a gradient.
 * Closing only emits closeRequested with the id; the item does not remove itself.
 */
#include "ui/link/placements/mivo_place_item.h"

#include "core/link/text/mivo_link_text.h"
#include "ui/i18n/live_text.h"
#include "ui/link/placements/mivo_countdown.h"
#include "ui/link/placements/mivo_place_card.h"
#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/net_picture.h"
#include "ui/widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace mivoplaces {

namespace {

// For text and icons on the white buttons that stand on a placement's own background.
const QColor kNearBlack = QColor::fromRgba(0xFF111111);

} // namespace

Item::Item(const Placement &place, bool compact, QWidget *parent)
    : QFrame(parent)
    , m_place(place)
    , m_compact(compact) {
    setObjectName(QStringLiteral("mivo-place-") + m_place.id);
    // The colours come first because the close button and the pieces read them as they are made.
    // Without a background m_bg1 stays empty and the text takes the theme's colour.
    if (const auto &background = m_place.background) {
        m_bg1 = QColor::fromRgba(background->from);
        m_bg2 = QColor::fromRgba(background->to);
        m_fg = QColor::fromRgba(background->foreground);
    } else {
        m_fg = colors::onSurface;
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 6, 10);
    m_pieces = new QVBoxLayout;
    m_pieces->setSpacing(8);
    row->addLayout(m_pieces, 1);
    QToolButton *close = iconButton(QStringLiteral("close"), QString(), this, 20, m_fg);
    close->setObjectName(QStringLiteral("mivo-place-close-") + m_place.id);
    onLanguage(close, [close] {
        close->setToolTip(mt(QStringLiteral("Close")));
        close->setAccessibleName(mt(QStringLiteral("Close")));
    });
    connect(close, &QToolButton::clicked, this, [this] { Q_EMIT closeRequested(m_place.id); });
    row->addWidget(close, 0, Qt::AlignTop);

    drawPieces();
}

// There is no default case, so a compiler can warn when a new kind is added to the enum without
// being drawn here.
void Item::drawPieces() {
    using Kind = Placement::Kind;
    switch (m_place.kind) {
    case Kind::Image:
        return addImage();
    case Kind::Video:
        return addVideo();
    case Kind::Countdown:
        return addCountdown();
    case Kind::Buttons:
        return addButtons();
    case Kind::Cards:
        return addCards();
    case Kind::Quote:
        return addQuote();
    case Kind::General:
        return addGeneral();
    }
}

// The label goes to the end of the column, so the order of the calls is the order on screen. The
// size is in pixels.
QWidget *Item::addLabel(const QString &text, const QColor &color, int pixelSize, bool bold, bool italic) {
    QLabel *label = plainLabel({}, this);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setText(text);
    m_pieces->addWidget(label);
    return label;
}

// Gives one of four looks. On an own background a ghost button is outlined in the foreground
// colour and a plain one is white with near-black text; without a background the ghost keeps the
// theme's outline and the plain one its normal look. The button is not placed in a layout; the
// caller has to do that.
QPushButton *Item::linkButton(const QString &label, const QString &url, bool ghost) {
    auto *button = new QPushButton(label, this);
    if (ghost) {
        button->setProperty("hud", "outlined");
        if (m_bg1)
            setButtonColors(button, {.text = m_fg, .border = m_fg});
    } else if (m_bg1) {
        setButtonColors(button, {.fill = QColor(Qt::white), .text = kNearBlack});
    }
    // A button without a link is still shown, but greyed out and not clickable.
    button->setEnabled(!url.isEmpty());
    connect(button, &QPushButton::clicked, this, [url] { openUrl(url); });
    return button;
}

void Item::addTitle() {
    if (const QString &title = m_place.title; !title.isEmpty())
        addLabel(title, m_fg, 16, true);
}

void Item::addLinkButton() {
    // The label decides whether there is a button at all: a link without a label shows nothing.
    if (const QString &label = m_place.label; !label.isEmpty())
        m_pieces->addWidget(linkButton(label, m_place.url), 0, Qt::AlignLeft);
}

void Item::addImage() {
    // The picture and the caption are independent, so a placement without a source can still show
    // its caption.
    if (const QString &src = m_place.src; !src.isEmpty()) {
        auto *picture = new NetPicture(this);
        picture->setObjectName(QStringLiteral("mivo-place-image-") + m_place.id);
        picture->setAccessibleName(m_place.alt);
        picture->setHiddenOnFailure(true);
        // In the compact form the height is held at 110, so a tall picture cannot stretch the
        // item.
        if (m_compact)
            picture->setFixedHeight(110);
        else
            picture->setNaturalHeight(true);
        const QString &link = m_place.link;
        picture->setClickable(!link.isEmpty());
        // link is a reference, but capturing it by value copies the string, so the lambda does not
        // depend on this scope.
        connect(picture, &NetPicture::clicked, this, [link] { openUrl(link); });
        picture->setSource(src);
        m_pieces->addWidget(picture);
    }
    if (const QString &caption = m_place.caption; !caption.isEmpty())
        addLabel(caption, colors::muted, 12);
}

// The video is not played in the item: a button opens its link. Without a title the button shows a
// play sign as its text, beside the icon.
void Item::addVideo() {
    const QString &title = m_place.title;
    QPushButton *button = linkButton(title.isEmpty() ? QStringLiteral("▶") : title, m_place.url);
    button->setObjectName(QStringLiteral("mivo-place-video-") + m_place.id);
    // The icon follows linkButton's colours: near-black on the white button used over a
    // background, the theme's colour otherwise.
    button->setIcon(icon(QStringLiteral("play_arrow"), m_bg1 ? kNearBlack : colors::onPrimary));
    m_pieces->addWidget(button, 0, Qt::AlignLeft);
}

void Item::addCountdown() {
    addTitle();
    m_pieces->addWidget(new Countdown(m_place.until, m_place.after, m_fg, this));
    addLinkButton();
}

void Item::addButtons() {
    auto *row = new QWidget(this);
    auto *flow = new FlowLayout(row);
    // An entry without a label is skipped; one with a label but no link becomes a disabled button.
    for (const PlacementEntry &entry : m_place.entries)
        if (!entry.label.isEmpty())
            flow->addWidget(linkButton(entry.label, entry.url, entry.ghost));
    m_pieces->addWidget(row);
}

void Item::addCards() {
    addTitle();
    // The cards and the scroll area share this height, so both have to be worked out from the one
    // value.
    const int height = m_compact ? 120 : 190;
    // It needs no parent here, because setWidget below gives it to the scroll area.
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (const PlacementEntry &entry : m_place.entries)
        row->addWidget(new Card(entry, height, strip));
    // With few cards the strip is wider than they are; the stretch takes the rest and keeps them
    // at the left.
    row->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mivo-place-cards-") + m_place.id);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip fills the visible width when the cards are few, and scrolls sideways when their
    // fixed widths need more.
    scroll->setWidgetResizable(true);
    scroll->setWidget(strip);
    // Room for the horizontal bar is added below the cards: 190 with a bar 14 high gives 204.
    // Without it the bar would take its height from the cards, and the vertical bar is switched
    // off.
    scroll->setFixedHeight(height + scroll->horizontalScrollBar()->sizeHint().height());
    // Keeps the strip see-through, so the item's gradient shows between the cards.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_pieces->addWidget(scroll);
}

void Item::addQuote() {
    // The quotation marks are added here around the placement's text, which is drawn in italics.
    addLabel(QStringLiteral("“") + m_place.text + QStringLiteral("”"), m_fg, 20, false, true);
    if (const QString &by = m_place.by; !by.isEmpty())
        addLabel(QStringLiteral("— ") + by, m_fg, 12);
}

void Item::addGeneral() {
    addTitle();
    if (const QString &body = m_place.text; !body.isEmpty())
        addLabel(body, m_fg, 14);
    addLinkButton();
}

// The gradient runs from the top left corner to the bottom right one and is painted before the
// base class, so the frame's own drawing lies over it. Without an own background this adds nothing
// to what QFrame paints.
void Item::paintEvent(QPaintEvent *event) {
    if (m_bg1) {
        QPainter p(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, *m_bg1);
        gradient.setColorAt(1, m_bg2);
        p.fillRect(rect(), gradient);
    }
    QFrame::paintEvent(event);
}

} // namespace mivoplaces
