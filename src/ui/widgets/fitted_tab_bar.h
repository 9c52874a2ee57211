#pragma once

#include <QTabBar>

class QMenu;
class QToolButton;

// A tab bar that never cuts a tab: it shows the tabs that fit its width whole, in order, and
// offers the rest in the menu of a "more" button at its end. The selected tab always shows.
class FittedTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FittedTabBar(QWidget *parent = nullptr);

    QToolButton *moreButton() const { return m_more; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void tabLayoutChange() override;

private:
    void fit();
    void fillMenu();

    QToolButton *m_more;
    QMenu *m_menu;
    bool m_fitting = false;
    bool m_fitQueued = false;
};
