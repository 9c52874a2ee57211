#include "ui/link/apps/mivo_apps_button.h"

#include "core/i18n/i18n.h"
#include "core/link/text/mivo_link_text.h"
#include "core/link/update/mivo_update.h"
#include "ui/link/apps/mivo_apps_page.h"
#include "ui/link/update/mivo_updater.h"
#include "ui/nav/navigator.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kIconSize = 22;

// The apps glyph with a round badge holding the count in its top end corner.
QPixmap badged(int count, qreal dpr) {
    QPixmap pm = iconPixmap(QStringLiteral("apps"), kIconSize, colors::onSurface, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(kIconSize - 12, 0, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::danger);
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    p.setFont(textFont(TextSize::Badge, 800));
    p.drawText(badge, Qt::AlignCenter, count > 9 ? QStringLiteral("9+") : QString::number(count));
    return pm;
}

QIcon appsIcon(int count) {
    if (count <= 0)
        return icon(QStringLiteral("apps"), colors::onSurface);
    QIcon out;
    out.addPixmap(badged(count, 1.0));
    out.addPixmap(badged(count, 2.0));
    return out;
}

} // namespace

MivoAppsButton::MivoAppsButton(std::function<Page *()> help, QWidget *parent)
    : QWidget(parent)
    , m_apps(iconButton(QStringLiteral("apps"), QString(), nullptr, kIconSize)) {
    setObjectName(QStringLiteral("mivoAppsButton"));
    // With a badge, the glyph is drawn at both pixel ratios.
    prepareIconPixmap(QStringLiteral("apps"), kIconSize, colors::onSurface, 2.0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (help) {
        QToolButton *helpButton = iconButton(QStringLiteral("help_outline"), QString(), nullptr, kIconSize);
        helpButton->setObjectName(QStringLiteral("mivoHelpButton"));
        const auto label = [helpButton] {
            helpButton->setToolTip(mt(QStringLiteral("Help & support")));
            helpButton->setAccessibleName(helpButton->toolTip());
        };
        label();
        connect(&appLang(), &AppLang::changed, helpButton, label);
        connect(helpButton, &QToolButton::clicked, this, [this, help] { openPage(help()); });
        layout->addWidget(helpButton);
    }
    m_apps->setObjectName(QStringLiteral("appsButton"));
    layout->addWidget(m_apps);
    connect(m_apps, &QToolButton::clicked, this, [this] { openPage(new MivoAppsPage); });
    connect(&mivoUpdateCount(), &MivoCounter::changed, this, &MivoAppsButton::drawBadge);
    connect(&appLang(), &AppLang::changed, this, &MivoAppsButton::drawBadge);
    drawBadge();
}

void MivoAppsButton::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_drawn)
        return;
    m_drawn = true;
    // After the first frame: the check runs once per process, whichever button asks first.
    QTimer::singleShot(0, this, [this] { auto check = mivoCheckForUpdates(this); });
}

void MivoAppsButton::drawBadge() {
    const int count = mivoUpdateCount().value();
    m_apps->setIcon(appsIcon(count));
    QString tip = mt(QStringLiteral("KELDRA apps"));
    if (count > 0)
        tip += QStringLiteral(" · ") + mt(QStringLiteral("Update available"));
    m_apps->setToolTip(tip);
    m_apps->setAccessibleName(tip);
}

void MivoAppsButton::openPage(Page *page) {
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !page) {
        delete page;
        return;
    }
    auto shown = navigator->push(page);
}
