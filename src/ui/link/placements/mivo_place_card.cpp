/*
 * Builds a clickable card of fixed size from the fields of one entry, leaving out those that are
 * empty. Since the card cannot grow, its title and text are cut to a number of lines by
 * elideLines, measured with the font they are drawn in. The card is itself the button, and its
 * children let the mouse through to it.
 */
#include "ui/link/placements/mivo_place_card.h"

#include "ui/theme/colors.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/net_picture.h"
#include "ui/widgets/plain_label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace mivoplaces {

namespace {

constexpr int kCardWidth = 190;

QLabel *cardLabel(const QString &text, const QColor &color, int lines, QWidget *parent) {
    QLabel *label = plainLabel({}, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // The 16 is the card's left and right margin of 8 each, which leaves 174 for the text.
    label->setText(elideLines(text, label->font(), kCardWidth - 16, lines));
    // Without this the label could take the mouse and the card under it would miss the click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// QTextLayout breaks the text at the given width, and each line is copied out with a line break
// between them. A text that needs fewer lines ends the loop early and gets no ellipsis; an empty
// text gives an empty string.
QString elideLines(const QString &text, const QFont &font, int width, int lines) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList out;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength());
        // On the last line allowed, any text left over is elided together with it. In a text of 50
        // characters whose last line starts at 20 and holds 18, 38 is less than 50, so everything
        // from 20 on is cut to one line.
        if (i == lines - 1 && line.textStart() + line.textLength() < text.size())
            out << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        else
            out << part.trimmed();
    }
    layout.endLayout();
    return out.join(QLatin1Char('\n'));
}

Card::Card(const json::object &entry, int height, QWidget *parent)
    : QPushButton(parent) {
    setFixedSize(kCardWidth, height);
    setProperty("hud", "card");
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; "
                                 "padding: 0; text-align: left; }")
                      .arg(colors::surface.name(), colors::outline.name()));
    const QString img = jsontext::textOf(entry, "img");
    const QString icon = jsontext::textOf(entry, "icon");
    const QString title = jsontext::textOf(entry, "title");
    const QString text = jsontext::textOf(entry, "text");
    const QString url = jsontext::textOf(entry, "url");
    // The button has no text of its own, so a screen reader gets the title, or the text when there
    // is no title.
    setAccessibleName(title.isEmpty() ? text : title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    // A picture wins over an icon; an entry with both shows the picture alone.
    if (!img.isEmpty()) {
        auto *picture = new NetPicture(this);
        picture->setFit(NetPicture::Fit::Fill);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->setSource(img);
        layout->addWidget(picture, 1);
    } else if (!icon.isEmpty()) {
        QLabel *glyph = cardLabel(icon, colors::onSurface, 1, this);
        QFont f = glyph->font();
        f.setPixelSize(30);
        glyph->setFont(f);
        // cardLabel cut the icon to fit the smaller font, so the whole icon is put back after the
        // font has grown.
        glyph->setText(icon);
        layout->addWidget(glyph);
    }
    if (!title.isEmpty()) {
        QLabel *label = cardLabel(title, colors::onSurface, 2, this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        // Bold letters are wider, so the cut cardLabel made with the regular font no longer holds
        // and is made again.
        label->setText(elideLines(title, f, kCardWidth - 16, 2));
        layout->addWidget(label);
    }
    if (img.isEmpty() && !text.isEmpty())
        layout->addWidget(cardLabel(text, colors::muted, 3, this));
    // A picture takes the spare height itself; without one this stretch pushes the labels to the
    // top.
    if (img.isEmpty())
        layout->addStretch(1);
    // Without a link no click is connected, and a tap on the card opens nothing.
    if (!url.isEmpty())
        connect(this, &QPushButton::clicked, this, [url] { openUrl(url); });
}

} // namespace mivoplaces
