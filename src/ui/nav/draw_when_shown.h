#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class DocReader;

// Draws a page on request while it is shown. While it is not (another page lies above it), a
// request only marks it stale, and the page draws once when it is shown again.
class DrawWhenShown : public QObject {
    Q_OBJECT
public:
    DrawWhenShown(QWidget *page, std::function<void()> draw);

    // Draws now when the page is shown; otherwise marks it stale.
    void request();
    bool stale() const { return m_stale; }

Q_SIGNALS:
    // The page has drawn.
    void drawn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void draw();

    QPointer<QWidget> m_page;
    std::function<void()> m_draw;
    bool m_stale = false;
};

// The drawer of a page over its reader: it draws the page now, and again on each change of the
// reader and of the language.
DrawWhenShown *drawOnReader(QWidget *page, const DocReader *reader, std::function<void()> draw);
