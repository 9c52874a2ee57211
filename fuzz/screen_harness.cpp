#include "screen_harness.h"

#include "core/i18n/i18n.h"
#include "core/link/content/mivo_content.h"
#include "ui/theme/hud_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkReply>
#include <QTimer>
#include <QWidget>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The application is deleted only by eventsFuzzEnd: libFuzzer ends the process with exit(),
// after the toolkit's own globals that the application's destructor would still use are gone.
struct Held {
    QApplication *app = nullptr;
    std::unique_ptr<ScreenHarness> harness;
};

Held &held() {
    static Held h;
    return h;
}

void makeApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    held().app = new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installHudTheme(*held().app);
    initI18n(mivoContent(nullptr, QString()), nullptr);
}

} // namespace

ScreenHarness &ScreenHarness::instance() {
    Held &h = held();
    if (!h.harness) {
        if (!h.app)
            makeApplication();
        h.harness.reset(new ScreenHarness);
    }
    return *h.harness;
}

extern "C" void eventsFuzzEnd() {
    Held &h = held();
    h.harness.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete h.app;
    h.app = nullptr;
}

ScreenHarness::ScreenHarness() {
    m_service.start();
    m_api = std::make_unique<Api>(m_service.origin());
    m_api->setTimeouts(2s, 4s, 4s);
    m_api->setToken(m_service.issueToken(QStringLiteral("demo")));
    m_session = std::make_unique<Session>(m_api.get(), nullptr, &m_secrets);
}

void ScreenHarness::serve(const QString &path, const std::uint8_t *data, std::size_t size, int status) {
    standin::Reply reply;
    reply.status = status;
    reply.body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    m_service.clearRequests();
    m_service.answer(path, reply);
}

void ScreenHarness::settle(const QString &path) {
    // The stand-in answers on this thread: a tick keeps the loop turning while it does.
    QTimer tick;
    tick.start(5);
    QElapsedTimer waited;
    waited.start();
    const auto open = [&] {
        return m_service.requestsTo(path).isEmpty() || !m_api->findChildren<QNetworkReply *>().isEmpty();
    };
    while (open() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The link layer's requests go through clients of their own: a short while for them too.
    const qint64 answered = waited.elapsed();
    while (waited.elapsed() < answered + 20)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::unique_ptr<EventsStore> ScreenHarness::freshStore() {
    return std::make_unique<EventsStore>(m_session.get(), nullptr);
}

void ScreenHarness::paint(QWidget *widget) {
    widget->resize(420, 800);
    widget->show();
    QCoreApplication::processEvents();
    widget->grab();
}
