/*
 * Paints a rounded gradient across the widget's full width and lays two white labels over it, a
 * heading and a text. The labels are child widgets, so they are drawn on top of what paintEvent
 * paints.
 */
#include "ui/screens/home/home_banner.h"

#include "ui/i18n/live_text.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

HomeBanner::HomeBanner(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("homeBanner"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(6);
    QLabel *head = titleLabel(QStringLiteral("bannerHead"));
    QLabel *text = plainLabel(QStringLiteral("bannerText"));
    for (QLabel *label : {head, text}) {
        // Only the text colour of the label's own palette is changed; white stands out from the
        // gradient whatever the theme's text colour is.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        column->addWidget(label);
    }
    liveText(head, QStringLiteral("Every occasion, fully planned — you just tick"));
    liveText(text,
             QStringLiteral("Choose the occasion and the day. Every task with its date, every function with "
                            "its rites and samagri, the budget split and the vendors to find — all made "
                            "for you. Change anything to your own way."));
}

void HomeBanner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient is built from the current width at each paint, so it still spans the banner
    // after a resize.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor::fromRgba(0xFFE11D48));
    gradient.setColorAt(1, QColor::fromRgba(0xFFF59E0B));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}
