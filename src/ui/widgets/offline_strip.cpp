#include "ui/widgets/offline_strip.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/util/log.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OfflineStrip::OfflineStrip(EventsStore *store, std::optional<qint64> occasionId, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_occasionId(occasionId)
    , m_strip(new QFrame(this))
    , m_icon(new QLabel(m_strip))
    , m_text(textLabel(QStringLiteral("offlineText"), TextSize::Small, 400, m_strip))
    , m_send(textButton(QStringLiteral("sendNow"), {}, QStringLiteral("Send now"), m_strip)) {
    setObjectName(QStringLiteral("offlineStrip"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_strip);
    m_strip->setObjectName(QStringLiteral("offlineBox"));
    m_strip->setStyleSheet(QStringLiteral("QFrame#offlineBox { background: rgba(255,178,63,38);"
                                          " border: 1px solid rgba(255,178,63,128); border-radius: 10px; }"));
    auto *row = new QHBoxLayout(m_strip);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    m_icon->setObjectName(QStringLiteral("offlineIcon"));
    m_icon->setFixedSize(18, 18);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    row->addWidget(m_send, 0, Qt::AlignVCenter);
    connect(m_send, &QPushButton::clicked, this, &OfflineStrip::sendNow);
    if (store)
        connect(store, &EventsStore::queueChanged, this, &OfflineStrip::refresh);
    connect(&appLang(), &AppLang::changed, this, &OfflineStrip::refresh);
    refresh();
}

int OfflineStrip::count() const {
    if (!m_store)
        return 0;
    return m_occasionId ? m_store->pendingFor(*m_occasionId) : int(m_store->queue().size());
}

bool OfflineStrip::isShown() const {
    return !m_strip->isHidden();
}

void OfflineStrip::refresh() {
    const bool offline = m_store && m_store->offline();
    const int n = count();
    const bool shown = offline || n > 0;
    m_strip->setVisible(shown);
    layout()->setContentsMargins(0, 0, 0, shown ? 8 : 0);
    if (!shown)
        return;
    const QString iconName = offline ? QStringLiteral("cloud_off") : QStringLiteral("cloud_upload");
    m_icon->setPixmap(iconPixmap(iconName, 18, colors::amber, std::max<qreal>(2.0, devicePixelRatioF())));
    QStringList parts;
    if (offline)
        parts << t(QStringLiteral("Offline — showing the copy on this phone."));
    if (n > 0)
        parts << QString::number(n) + QLatin1Char(' ') +
                     t(QStringLiteral("changes will be sent when you are online."));
    m_text->setText(parts.join(QLatin1Char(' ')));
    m_send->setText(t(QStringLiteral("Send now")));
    m_send->setVisible(n > 0);
}

void OfflineStrip::sendNow() {
    if (!m_store)
        return;
    // Sent without waiting; the store reports the outcome through its notices.
    [](QPointer<EventsStore> store) -> QCoro::Task<void> {
        try {
            auto pass = store->flush();
            co_await std::move(pass);
        } catch (const std::exception &) {
            qCDebug(lcQueue) << "a pass over the queue failed:" << caughtText();
            // A failed pass leaves the queue as it was; the strip keeps showing it.
        }
    }(m_store);
}
