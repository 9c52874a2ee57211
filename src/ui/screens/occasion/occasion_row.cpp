/*
 * Gives the rows of an occasion's lists their common parts: a reference to the occasion, a tick
 * box, a menu and a way to leave the screen. The reference keeps only an id and a guarded store
 * pointer, and looks the document up again for each use, so it can be held across dialogs and
 * store updates. A row makes its menu button first, then adds entries; the menu itself is built
 * from them on the first press.
 */
#include "ui/screens/occasion/occasion_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "core/util/log.h"
#include "ui/nav/page.h"
#include "ui/screens/occasion/row_accessible.h"
#include "ui/widgets/accessible/accessible_factory.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/tick_box.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace {

// Turns the second press of a double click into nothing, so that a double click on a tick box
// taps it once.
class SingleTap : public QObject {
public:
    using QObject::QObject;

protected:
    // Qt sends a double click as press, release, double click, release. Returning true stops the
    // third from reaching the widget, so the last release has no press to complete.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The document an action posts against when the store holds no copy: Occ::act reads only the
// occasion's id and store.
const json::object &noDocument() {
    static const json::object empty;
    return empty;
}

} // namespace

OccasionRef::OccasionRef(const Occ &occ)
    : m_id(occ.id())
    , m_store(occ.store()) {}

QStringList OccasionRef::sug(std::string_view key) const {
    // The guarded pointer turns null when the store is destroyed, so a reference that outlives its
    // store gives no suggestions.
    if (!m_store)
        return {};
    const json::object *doc = m_store->occasion(m_id);
    if (!doc)
        return {};
    try {
        return Occ(*doc, m_id, m_store).sug(key);
    } catch (const DocError &e) {
        // Suggestions only help with typing, so an error in them is logged and the form can still
        // open.
        qCDebug(lcDoc) << "left out the suggestions that do not read:" << e.what();
        return {};
    }
}

// Not a coroutine itself: the body runs to its end within the call, so the document pointer is
// used before the store can replace it. The screen is also looked up now, as `from` may be gone by
// the time the outcome arrives.
QCoro::Task<void> OccasionRef::post(QWidget *from, const QString &path, Fields form, QString done) const {
    // Without a store nothing is posted or reported; the caller gets a task that completes at once
    // and can be awaited as usual.
    if (!m_store)
        return []() -> QCoro::Task<void> { co_return; }();
    const json::object *doc = m_store->occasion(m_id);
    QCoro::Task<ActResult> pending = Occ(doc ? *doc : noDocument(), m_id, m_store).act(path, std::move(form));
    return showAfter(screenOf(from), std::move(pending), std::move(done));
}

void singleTaps(QWidget *widget) {
    // The filter is a child of the widget and is deleted with it.
    widget->installEventFilter(new SingleTap(widget));
}

QWidget *screenOf(QWidget *widget) {
    // The search starts at the widget itself, so a page is its own screen; null gives null.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<Page *>(w))
            return w;
    return widget ? widget->window() : nullptr;
}

OccasionRow::OccasionRow(const Occ &occ, QWidget *parent)
    : QWidget(parent)
    , m_occasion(occ) {
    installAccessibleFactory(&rowAccessible);
}

OccasionRow::OccasionRow(OccasionRef occasion, QWidget *parent)
    : QWidget(parent)
    , m_occasion(std::move(occasion)) {
    installAccessibleFactory(&rowAccessible);
}

void OccasionRow::setOccasion(const Occ &occ) {
    m_occasion = OccasionRef(occ);
}

void OccasionRow::retire() {
    // The flag is set first, so code that checks the row after a dialog sees it as retired while
    // the object still exists. deleteLater lets a handler now running in the row finish.
    m_retired = true;
    hide();
    deleteLater();
}

TickBox *OccasionRow::makeTick(const QString &objectName) {
    auto *tick = new TickBox(false, 26, this);
    tick->setObjectName(objectName);
    singleTaps(tick);
    m_tick = tick;
    return tick;
}

GlyphButton *OccasionRow::makeMenuButton(const QString &objectName) {
    auto *button = new GlyphButton(QStringLiteral("more_vert"), QString(), this);
    button->setObjectName(objectName);
    m_menuButton = button;
    // Connected to pressed, not clicked, so the menu opens as the button goes down.
    connect(button, &QAbstractButton::pressed, this, &OccasionRow::openMenu);
    return button;
}

QAction *OccasionRow::menuEntry(const QString &objectName, const QString &value) {
    // Call makeMenuButton first if the button is to own the entry; otherwise the row owns it.
    // Entries added after the menu was first opened do not appear, as openMenu copies the list
    // once.
    auto *action = new QAction(m_menuButton ? static_cast<QObject *>(m_menuButton) : this);
    action->setObjectName(objectName);
    action->setData(value);
    m_menuEntries.append(action);
    return action;
}

void OccasionRow::nameMenu(const QString &rowName) {
    if (m_menuButton)
        m_menuButton->setLabel(fill(t(QStringLiteral("Menu for {n}")), {{QStringLiteral("n"), rowName}}));
}

void OccasionRow::openMenu() {
    if (!m_menuButton)
        return;
    if (!m_menu) {
        m_menu = new QMenu(m_menuButton);
        m_menu->setObjectName(m_menuButton->objectName() + QStringLiteral("Menu"));
        m_menu->addActions(m_menuEntries);
    }
    // Opened from the press, as a tool button's menu: the button stays down while it is open.
    const QPointer<GlyphButton> button = m_menuButton;
    // Opens at the button's lower left corner: a button 40 high gives the point (0, 40). exec runs
    // its own event loop until the menu closes, and the row may be deleted meanwhile, so
    // afterwards only the guarded local pointer is used, no member.
    m_menu->exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    if (button)
        button->setDown(false);
}
