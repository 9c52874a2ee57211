#include "ui/link/placements/mivo_place_item.h"

#include "core/link/text/mivo_link_text.h"
#include "ui/i18n/live_text.h"
#include "ui/link/placements/mivo_countdown.h"
#include "ui/link/placements/mivo_place_card.h"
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
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace mivoplaces {

namespace {

const QColor kNearBlack = QColor::fromRgba(0xFF111111);

} // namespace

std::optional<QColor> hexColor(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return QColor::fromRgb(text.mid(1).toUInt(nullptr, 16) | 0xFF000000u);
}

Item::Item(const json::object &item, bool compact, QWidget *parent)
    : QFrame(parent)
    , m_item(item)
    , m_compact(compact)
    , m_id(text("id")) {
    setObjectName(QStringLiteral("mivo-place-") + m_id);
    m_bg1 = hexColor(jsontext::textOf(item, "bg1"));
    if (m_bg1) {
        m_bg2 = hexColor(jsontext::textOf(item, "bg2")).value_or(*m_bg1);
        m_fg = hexColor(jsontext::textOf(item, "color")).value_or(QColor(Qt::white));
    } else {
        m_fg = colors::onSurface;
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 6, 10);
    m_pieces = new QVBoxLayout;
    m_pieces->setSpacing(8);
    row->addLayout(m_pieces, 1);
    QToolButton *close = iconButton(QStringLiteral("close"), QString(), this, 20, m_fg);
    close->setObjectName(QStringLiteral("mivo-place-close-") + m_id);
    onLanguage(close, [close] {
        close->setToolTip(mt(QStringLiteral("Close")));
        close->setAccessibleName(mt(QStringLiteral("Close")));
    });
    connect(close, &QToolButton::clicked, this, [this] { Q_EMIT closeRequested(m_id); });
    row->addWidget(close, 0, Qt::AlignTop);

    const QString type = text("type");
    if (type == QLatin1String("image"))
        addImage();
    else if (type == QLatin1String("video"))
        addVideo();
    else if (type == QLatin1String("countdown"))
        addCountdown();
    else if (type == QLatin1String("buttons"))
        addButtons();
    else if (type == QLatin1String("cards") || type == QLatin1String("slider"))
        addCards();
    else if (type == QLatin1String("quote"))
        addQuote();
    else
        addGeneral();
}

QString Item::text(std::string_view key) const {
    return jsontext::textOf(m_item, key).trimmed();
}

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

QPushButton *Item::linkButton(const QString &label, const QString &url, bool ghost) {
    auto *button = new QPushButton(label, this);
    if (ghost) {
        button->setProperty("hud", "outlined");
        if (m_bg1)
            button->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(m_fg.name()));
    } else if (m_bg1) {
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: white; color: %1; }").arg(kNearBlack.name()));
    }
    button->setEnabled(!url.isEmpty());
    connect(button, &QPushButton::clicked, this, [url] { openUrl(url); });
    return button;
}

void Item::addTitle() {
    if (const QString title = text("title"); !title.isEmpty())
        addLabel(title, m_fg, 16, true);
}

void Item::addLinkButton() {
    if (const QString label = text("label"); !label.isEmpty())
        m_pieces->addWidget(linkButton(label, text("url")), 0, Qt::AlignLeft);
}

void Item::addImage() {
    if (const QString src = text("src"); !src.isEmpty()) {
        auto *picture = new NetPicture(this);
        picture->setObjectName(QStringLiteral("mivo-place-image-") + m_id);
        picture->setAccessibleName(text("alt"));
        picture->setHiddenOnFailure(true);
        if (m_compact)
            picture->setFixedHeight(110);
        else
            picture->setNaturalHeight(true);
        const QString link = text("link");
        picture->setClickable(!link.isEmpty());
        connect(picture, &NetPicture::clicked, this, [link] { openUrl(link); });
        picture->setSource(src);
        m_pieces->addWidget(picture);
    }
    if (const QString caption = text("caption"); !caption.isEmpty())
        addLabel(caption, colors::muted, 12);
}

void Item::addVideo() {
    const QString title = text("title");
    QPushButton *button = linkButton(title.isEmpty() ? QStringLiteral("▶") : title, text("url"));
    button->setObjectName(QStringLiteral("mivo-place-video-") + m_id);
    button->setIcon(icon(QStringLiteral("play_arrow"), m_bg1 ? kNearBlack : colors::onPrimary));
    m_pieces->addWidget(button, 0, Qt::AlignLeft);
}

void Item::addCountdown() {
    addTitle();
    m_pieces->addWidget(new Countdown(text("until"), text("after"), m_fg, this));
    addLinkButton();
}

void Item::addButtons() {
    auto *row = new QWidget(this);
    auto *flow = new FlowLayout(row);
    const json::value *entries = m_item.if_contains("items");
    if (entries && entries->is_array())
        for (const json::value &entry : entries->get_array()) {
            if (!entry.is_object())
                continue;
            const QString label = jsontext::textOf(entry.get_object(), "label");
            if (label.isEmpty())
                continue;
            flow->addWidget(
                linkButton(label, jsontext::textOf(entry.get_object(), "url"),
                           jsontext::textOf(entry.get_object(), "kind") == QLatin1String("ghost")));
        }
    m_pieces->addWidget(row);
}

void Item::addCards() {
    addTitle();
    const int height = m_compact ? 120 : 190;
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const json::value *entries = m_item.if_contains("items");
    if (entries && entries->is_array())
        for (const json::value &entry : entries->get_array())
            if (entry.is_object())
                row->addWidget(new Card(entry.get_object(), height, strip));
    row->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mivo-place-cards-") + m_id);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(strip);
    scroll->setFixedHeight(height + scroll->horizontalScrollBar()->sizeHint().height());
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_pieces->addWidget(scroll);
}

void Item::addQuote() {
    addLabel(QStringLiteral("“") + text("text") + QStringLiteral("”"), m_fg, 20, false, true);
    if (const QString by = text("by"); !by.isEmpty())
        addLabel(QStringLiteral("— ") + by, m_fg, 12);
}

void Item::addGeneral() {
    addTitle();
    if (const QString body = text("text"); !body.isEmpty())
        addLabel(body, m_fg, 14);
    addLinkButton();
}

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
