#pragma once

#include <QWidget>

#include <functional>

class Page;
class QToolButton;

// The home screen's pair of app-bar buttons: help (when a help page is linked) and the family's
// applications, whose icon carries the number of update offers as a badge. Its first draw starts
// the link layer's start-up work (the update check, and with it the registry and content).
class MivoAppsButton : public QWidget {
    Q_OBJECT
public:
    // help: the help page to push; empty leaves the help button out.
    explicit MivoAppsButton(std::function<Page *()> help = {}, QWidget *parent = nullptr);

    QToolButton *appsButton() const { return m_apps; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void drawBadge();
    void openPage(Page *page);

    QToolButton *m_apps;
    bool m_drawn = false;
};
