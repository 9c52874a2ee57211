#include "ui/nav/navigator.h"

#include "ui/widgets/elided_label.h"

#include "core/i18n/i18n.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
constexpr int panelMargin = 24;
constexpr int dialogMaxWidth = 560;
constexpr int sheetMaxWidth = 640;
constexpr int snackMaxWidth = 560;
constexpr int snackMargin = 16;

// Whether showing the parent of a widget shows it too (it was not hidden on purpose).
bool showsWithParent(const QWidget *widget) {
    return !widget->isWindow() &&
           !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// Forgets that a widget hidden on purpose, and everything in it, is still to hear of its place and
// size. It is laid out when it shows, and hears of them then; told now, it would lay itself out at
// the size it was made with, at every paint of the window through a widget's render() until then.
void settleHidden(QWidget *widget) {
    widget->setAttribute(Qt::WA_PendingMoveEvent, false);
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    const QObjectList children = widget->children();
    for (QObject *child : children)
        if (auto *inside = qobject_cast<QWidget *>(child); inside && !inside->isWindow())
            settleHidden(inside);
}

// Forgets the sizes that the layouts inside a widget not laid out yet keep of what is in them.
// A page asks some of its sizes while it is built, before all its texts are set and have the
// fonts the style gives their roles; a change deep inside tells only the layouts activated already
// (as each layout, once activated, tells the widget it lays out), so the others would lay the page
// out with sizes it no longer has, and the page would be measured and laid out again as it shows.
void forgetSizes(QWidget *widget) {
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    for (QWidget *child : inside)
        if (child->layout())
            child->updateGeometry();
    const QList<QLayout *> layouts = widget->findChildren<QLayout *>();
    for (QLayout *layout : layouts)
        layout->invalidate();
}

// Lays out a widget that is not on screen, and everything in it that shows with it, as showing it
// would: its layout places its children, and it hears of its place and size now rather than at
// its first paint (a widget off screen is told only then), so its own layout works too.
void layOutUnseen(QWidget *widget) {
    if (QLayout *layout = widget->layout())
        layout->activate();
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent moved(widget->pos(), widget->pos());
        QCoreApplication::sendEvent(widget, &moved);
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    // A scroll area decides on its scroll bars as it is resized, and only then knows how wide its
    // content is: it places the content again now, not when it first shows.
    if (auto *area = qobject_cast<QScrollArea *>(widget); area && area->widgetResizable()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area, &request);
    }
    const QObjectList children = widget->children();
    for (QObject *child : children)
        if (auto *inside = qobject_cast<QWidget *>(child); inside && showsWithParent(inside))
            layOutUnseen(inside);
        else if (inside && !inside->isWindow())
            settleHidden(inside);
}
} // namespace

// One page with its app bar. Answers push() when it goes. Made in the stack first and given its
// page then, so that a page moves into its place once: each move of a widget styles everything
// inside it again, and a scroll area measures its content.
class Navigator::Frame : public QWidget {
public:
    explicit Frame(QWidget *parent)
        : QWidget(parent)
        , m_layout(new QVBoxLayout(this)) {
        setObjectName(QStringLiteral("pageFrame"));
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
        m_bar = new QFrame;
        m_bar->setObjectName(QStringLiteral("appBar"));
        setHudRole(m_bar, QStringLiteral("appbar"));
        auto *row = new QHBoxLayout(m_bar);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(6);
        m_back = iconButton(QStringLiteral("arrow_back"), t(QStringLiteral("Back")));
        m_back->setObjectName(QStringLiteral("navBack"));
        row->addWidget(m_back);
        m_title = new ElidedLabel;
        m_title->setObjectName(QStringLiteral("appBarTitle"));
        m_title->setTextFormat(Qt::PlainText);
        m_title->setFont(titleLargeFont());
        setHudRole(m_title, QStringLiteral("title"));
        row->addWidget(m_title, 1);
        m_actions = new QHBoxLayout;
        m_actions->setSpacing(2);
        row->addLayout(m_actions);
        m_layout->addWidget(m_bar);
        m_bottomSlot = new QVBoxLayout;
        m_bottomSlot->setContentsMargins(0, 0, 0, 0);
        m_layout->addLayout(m_bottomSlot);
    }
    ~Frame() override { done.complete(QVariant()); }

    // Takes the frame's one page (made in the frame, or moved into it now), under the bar.
    void hold(Page *page) {
        m_page = page;
        if (page->parentWidget() != this)
            page->setParent(this);
        m_layout->addWidget(page, 1);
        page->show();
        QObject::connect(page, &Page::barChanged, this, [this] { syncBar(); });
        syncBar();
    }

    Page *page() const { return m_page; }
    QToolButton *backButton() const { return m_back; }
    void setBackVisible(bool visible) { m_back->setVisible(visible); }

    Completion<QVariant> done;

private:
    void syncBar() {
        if (!m_page)
            return;
        m_bar->setVisible(m_page->showsAppBar());
        m_title->setText(m_page->title());
        for (QWidget *widget : m_page->barWidgets()) {
            if (widget->parentWidget() == m_bar)
                continue;
            m_actions->addWidget(widget);
            widget->show();
        }
        QWidget *bottom = m_page->barBottom();
        if (bottom && bottom->parentWidget() != this) {
            m_bottomSlot->addWidget(bottom);
            bottom->show();
        }
    }

    QVBoxLayout *m_layout;
    QPointer<Page> m_page;
    QFrame *m_bar;
    QToolButton *m_back;
    ElidedLabel *m_title;
    QHBoxLayout *m_actions;
    QVBoxLayout *m_bottomSlot;
};

// The darkened layer under one panel; a tap on it cancels a dismissible panel.
class Navigator::Scrim : public QWidget {
public:
    Scrim(OverlayPanel *panel, QWidget *parent)
        : QWidget(parent)
        , m_panel(panel) {
        setObjectName(QStringLiteral("overlayScrim"));
        setAttribute(Qt::WA_NoMousePropagation);
        panel->setParent(this);
    }
    OverlayPanel *panel() const { return m_panel; }

    void place() {
        if (!m_panel)
            return;
        const QRect area = rect();
        if (m_panel->kind() == OverlayPanel::Kind::Sheet) {
            const int width = std::min(area.width(), sheetMaxWidth);
            const int maxHeight = std::max(0, area.height() - panelMargin * 2);
            const int height = std::min(preferredHeight(width), maxHeight);
            m_panel->setGeometry((area.width() - width) / 2, area.height() - height, width, height);
        } else {
            const int width = std::max(0, std::min(area.width() - panelMargin * 2, dialogMaxWidth));
            const int maxHeight = std::max(0, area.height() - panelMargin * 2);
            const int height = std::min(preferredHeight(width), maxHeight);
            m_panel->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 138));
    }
    void mousePressEvent(QMouseEvent *event) override {
        event->accept();
        if (m_panel && m_panel->dismissible() && !m_panel->geometry().contains(event->position().toPoint()))
            m_panel->cancel();
    }

private:
    int preferredHeight(int width) const {
        return m_panel->hasHeightForWidth() ? m_panel->heightForWidth(width) : m_panel->sizeHint().height();
    }

    QPointer<OverlayPanel> m_panel;
};

Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("navigator"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

Navigator::~Navigator() {
    // The panels go first, while the navigator can still take their notices.
    for (Scrim *scrim : std::exchange(m_scrims, {})) {
        if (OverlayPanel *panel = scrim->panel())
            disconnect(panel, nullptr, this, nullptr);
        delete scrim;
    }
}

Navigator *Navigator::of(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *navigator = qobject_cast<const Navigator *>(w))
            return const_cast<Navigator *>(navigator);
    return nullptr;
}

Navigator::Frame *Navigator::frameAt(int index) const {
    return static_cast<Frame *>(m_stack->widget(index));
}

void Navigator::setRoot(Page *page) {
    Frame *frame = m_prepared && m_prepared->page() == page ? m_prepared.data() : nullptr;
    if (!frame) {
        delete m_prepared.data();
        frame = new Frame(m_stack);
        frame->setBackVisible(false);
        frame->hold(page);
    }
    m_prepared = nullptr;
    Frame *old = m_stack->count() > 0 ? frameAt(0) : nullptr;
    m_stack->insertWidget(0, frame);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    if (m_stack->count() == 1)
        m_stack->setCurrentIndex(0);
}

Page *Navigator::prepareRoot(const std::function<Page *(QWidget *)> &make) {
    delete m_prepared.data();
    // Under the same parents as the pages, so that moving it into the stack later neither moves
    // nor styles it again, and the page is built inside it.
    m_prepared = new Frame(m_stack);
    m_prepared->setBackVisible(false);
    m_prepared->setGeometry(m_stack->contentsRect());
    m_prepared->hold(make(m_prepared));
    m_prepared->ensurePolished();
    forgetSizes(m_prepared);
    layOutUnseen(m_prepared);
    return m_prepared->page();
}

Page *Navigator::root() const {
    return m_stack->count() > 0 ? frameAt(0)->page() : nullptr;
}

Navigator::Frame *Navigator::addFrame(Page *page) {
    auto *frame = new Frame(m_stack);
    frame->hold(page);
    connect(frame->backButton(), &QToolButton::clicked, this, [this, frame] {
        if (top() && frameAt(m_stack->count() - 1) == frame)
            pop();
    });
    frame->setBackVisible(m_stack->count() > 0);
    m_stack->addWidget(frame);
    m_stack->setCurrentWidget(frame);
    return frame;
}

QCoro::Task<QVariant> Navigator::push(Page *page) {
    const Completion<QVariant> done = addFrame(page)->done;
    co_return co_await done;
}

QCoro::Task<QVariant> Navigator::replace(Page *page) {
    Frame *old = m_stack->count() > 1 ? frameAt(m_stack->count() - 1) : nullptr;
    const Completion<QVariant> done = addFrame(page)->done;
    if (old)
        dropFrame(old);
    co_return co_await done;
}

void Navigator::dropFrame(Frame *frame) {
    frame->done.complete(frame->page() ? frame->page()->result() : QVariant());
    m_stack->removeWidget(frame);
    frame->hide();
    frame->deleteLater();
}

void Navigator::pop() {
    if (m_stack->count() < 2)
        return;
    dropFrame(frameAt(m_stack->count() - 1));
    m_stack->setCurrentIndex(m_stack->count() - 1);
}

void Navigator::pop(const QVariant &result) {
    if (Page *page = top(); page && m_stack->count() > 1)
        page->setResult(result);
    pop();
}

Page *Navigator::top() const {
    return m_stack->count() > 0 ? frameAt(m_stack->count() - 1)->page() : nullptr;
}

int Navigator::depth() const {
    return m_stack->count();
}

QCoro::Task<std::optional<QVariant>> Navigator::open(OverlayPanel *panel) {
    if (m_scrims.isEmpty())
        m_focusBeforePanels = focusWidget();
    auto *scrim = new Scrim(panel, this);
    m_scrims.append(scrim);
    scrim->setGeometry(rect());
    scrim->place();
    scrim->show();
    scrim->raise();
    panel->show();
    const auto answer = panel->answer();
    connect(panel, &OverlayPanel::closed, this, [this, scrim] { closePanel(scrim); });
    connect(panel, &QObject::destroyed, this, [this, scrim] { closePanel(scrim); });
    updateModality();
    panel->focusFirst();
    co_return co_await answer;
}

QList<OverlayPanel *> Navigator::panels() const {
    QList<OverlayPanel *> list;
    for (Scrim *scrim : m_scrims)
        if (scrim->panel())
            list.append(scrim->panel());
    return list;
}

void Navigator::closePanel(Scrim *scrim) {
    if (!m_scrims.removeOne(scrim))
        return;
    // The panel goes later, perhaps with the navigator: it has nothing more to tell it.
    if (OverlayPanel *panel = scrim->panel())
        disconnect(panel, nullptr, this, nullptr);
    scrim->hide();
    scrim->deleteLater();
    updateModality();
    if (!m_scrims.isEmpty()) {
        if (OverlayPanel *panel = m_scrims.last()->panel())
            panel->focusFirst();
    } else if (m_focusBeforePanels) {
        m_focusBeforePanels->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void Navigator::updateModality() {
    // Only the top panel takes input; the pages and lower panels wait beneath it.
    m_stack->setEnabled(m_scrims.isEmpty());
    if (m_snack)
        m_snack->setEnabled(m_scrims.isEmpty());
    for (qsizetype i = 0; i < m_scrims.size(); ++i)
        m_scrims[i]->setEnabled(i == m_scrims.size() - 1);
}

void Navigator::showSnackBar(QWidget *bar) {
    if (m_snack) {
        m_snack->hide();
        m_snack->deleteLater();
    }
    m_snack = bar;
    bar->setParent(this);
    placeSnack();
    bar->show();
    bar->raise();
    for (Scrim *scrim : m_scrims)
        scrim->raise();
}

void Navigator::placeSnack() {
    if (!m_snack)
        return;
    const int width = std::max(0, std::min(this->width() - snackMargin * 2, snackMaxWidth));
    const int height =
        m_snack->hasHeightForWidth() ? m_snack->heightForWidth(width) : m_snack->sizeHint().height();
    m_snack->setGeometry((this->width() - width) / 2, this->height() - height - snackMargin, width, height);
}

void Navigator::placeOverlays() {
    for (Scrim *scrim : m_scrims) {
        scrim->setGeometry(rect());
        scrim->place();
    }
}

void Navigator::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeOverlays();
    placeSnack();
}

void Navigator::keyPressEvent(QKeyEvent *event) {
    if (!m_scrims.isEmpty()) {
        OverlayPanel *panel = m_scrims.last()->panel();
        if (event->key() == Qt::Key_Escape && panel && panel->dismissible()) {
            panel->cancel();
            return;
        }
        event->accept(); // nothing reaches the pages beneath
        return;
    }
    if ((event->key() == Qt::Key_Escape || event->matches(QKeySequence::Back)) && depth() > 1) {
        pop();
        return;
    }
    QWidget::keyPressEvent(event);
}
