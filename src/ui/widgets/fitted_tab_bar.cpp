#include "ui/widgets/fitted_tab_bar.h"

#include "ui/i18n/live_text.h"
#include "ui/theme/icons.h"

#include <QMenu>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

FittedTabBar::FittedTabBar(QWidget *parent)
    : QTabBar(parent)
    , m_more(iconButton(QStringLiteral("more_horiz"), QString(), this, 22))
    , m_menu(new QMenu(this)) {
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    m_more->setObjectName(QStringLiteral("moreTabs"));
    m_menu->setObjectName(QStringLiteral("moreTabsMenu"));
    liveText(m_more, QStringLiteral("More tabs"), &QToolButton::setToolTip);
    liveText(m_more, QStringLiteral("More tabs"), &QToolButton::setAccessibleName);
    m_more->setMenu(m_menu);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->hide();
    connect(m_menu, &QMenu::aboutToShow, this, &FittedTabBar::fillMenu);
    connect(this, &QTabBar::currentChanged, this, [this] { fit(); });
}

QSize FittedTabBar::minimumSizeHint() const {
    // Room for the selected tab and the "more" button; the bar never asks for all its tabs.
    const int current = currentIndex();
    const QSize tab = current >= 0 ? tabSizeHint(current) : QSize();
    return {tab.width() + m_more->sizeHint().width(), std::max(tab.height(), m_more->sizeHint().height())};
}

void FittedTabBar::resizeEvent(QResizeEvent *event) {
    QTabBar::resizeEvent(event);
    fit();
}

void FittedTabBar::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    // A tab's text changed or a tab came or went: fit again once the bar has laid its tabs out.
    if (m_fitting || m_fitQueued)
        return;
    m_fitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_fitQueued = false;
        fit();
    });
}

void FittedTabBar::fit() {
    if (m_fitting)
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    const int n = count();
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += tabSizeHint(i).width();
    const bool all = total <= width();
    // Whole tabs in order while they fit beside the "more" button, with room kept for the
    // selected one wherever it stands.
    const int current = currentIndex();
    const int room = width() - m_more->sizeHint().width();
    int used = current >= 0 ? tabSizeHint(current).width() : 0;
    bool full = false;
    for (int i = 0; i < n; ++i) {
        bool shown = all || i == current;
        if (!all && i != current && !full) {
            const int w = tabSizeHint(i).width();
            full = used + w > room;
            if (!full)
                used += w;
            shown = !full;
        }
        if (isTabVisible(i) != shown)
            setTabVisible(i, shown);
    }
    m_more->setVisible(!all);
    if (!all) {
        const QSize button(m_more->sizeHint().width(), height());
        m_more->setGeometry(QRect(QPoint(width() - button.width(), 0), button));
        m_more->raise();
    }
}

void FittedTabBar::fillMenu() {
    m_menu->clear();
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i))
            continue;
        QAction *entry = m_menu->addAction(tabText(i)); // "&&" stays: an action marks shortcuts alike
        entry->setObjectName(QStringLiteral("moreTab_%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] {
            setTabVisible(i, true);
            setCurrentIndex(i);
        });
    }
}
