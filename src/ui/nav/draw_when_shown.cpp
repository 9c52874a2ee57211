/*
 * Spares a hidden page its redraws: request either draws or sets m_stale, and the page's next show
 * event turns that mark into one draw, however many requests came before it.
 */
#include "ui/nav/draw_when_shown.h"

#include "core/i18n/i18n.h"
#include "core/store/doc_reader.h"

#include <QEvent>

DrawWhenShown::DrawWhenShown(QWidget *page, std::function<void()> draw)
    : QObject(page)
    , m_page(page)
    , m_draw(std::move(draw)) {
    setObjectName(QStringLiteral("drawWhenShown"));
    page->installEventFilter(this);
}

// Qt sets WA_WState_ExplicitShowHide once a widget is shown or hidden by a call, which tells a
// covered page from a new one.
void DrawWhenShown::request() {
    // A page never shown yet is still being set up: it draws as asked.
    if (m_page && (m_page->isVisible() || !m_page->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        draw();
    else
        m_stale = true;
}

bool DrawWhenShown::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_page && event->type() == QEvent::Show && m_stale)
        draw();
    return QObject::eventFilter(watched, event);
}

void DrawWhenShown::draw() {
    // Cleared before drawing, so that a request that m_draw itself causes on a hidden page is not
    // lost.
    m_stale = false;
    m_draw();
    Q_EMIT drawn();
}

DrawWhenShown *drawOnReader(QWidget *page, const DocReader *reader, std::function<void()> draw) {
    auto *drawer = new DrawWhenShown(page, std::move(draw));
    QObject::connect(reader, &DocReader::changed, drawer, &DrawWhenShown::request);
    QObject::connect(&appLang(), &AppLang::changed, drawer, &DrawWhenShown::request);
    drawer->request();
    return drawer;
}
