#include "screen_harness.h"

#include "core/i18n/i18n.h"
#include "core/link/mivo_content.h"
#include "ui/theme/hud_theme.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <chrono>

using namespace std::chrono_literals;

namespace {

QApplication &application() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Never deleted: libFuzzer ends the process with exit(), after the toolkit's own globals
    // that the application's destructor would still use are gone.
    static QApplication *const app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
        auto *a = new QApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installHudTheme(*a);
        initI18n(mivoContent(nullptr, QString()), nullptr);
        return a;
    }();
    return *app;
}

} // namespace

ScreenHarness &ScreenHarness::instance() {
    application();
    static ScreenHarness harness;
    return harness;
}

ScreenHarness::ScreenHarness() {
    m_service.start();
    m_api = std::make_unique<Api>(m_service.origin());
    m_api->setTimeouts(2s, 4s, 4s);
    m_api->setToken(m_service.issueToken(QStringLiteral("demo")));
    m_session = std::make_unique<Session>(m_api.get(), nullptr, &m_secrets);
}

void ScreenHarness::serve(const QString &path, const std::uint8_t *data, std::size_t size) {
    standin::Reply reply;
    reply.body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    m_service.answer(path, reply);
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
