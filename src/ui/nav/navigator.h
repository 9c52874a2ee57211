#pragma once

#include "ui/nav/overlay.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

// The content of the one window: a stack of pages, each framed by its app bar, and the layer of
// modal panels and the snack bar over them. Escape, Alt+Left and the back button go back one
// page; with a panel open, Escape cancels the panel instead.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // The navigator that holds a widget (a page, a control on it, a panel), or null.
    static Navigator *of(const QWidget *widget);

    // Replaces the bottom page (the gate) in place; the pages above it stay. Takes ownership.
    // A page made ready with prepareRoot is shown as it was made ready.
    void setRoot(Page *page);
    // Makes a page ready to become the bottom page later, unseen, and answers it: make(parent)
    // builds it in its place, where it is framed, polished and laid out at the size of the pages
    // while the present bottom page stays on screen, so that setRoot of the same page then costs
    // a paint. A page made ready earlier and not shown goes, as it does when setRoot shows
    // another page.
    Page *prepareRoot(const std::function<Page *(QWidget *parent)> &make);
    Page *root() const;

    // Shows a page above the others and answers the page's result once it is popped (an empty
    // value when it goes otherwise, e.g. with the navigator). Takes ownership. The caller checks
    // its own QPointer guard after awaiting: the caller's page may be gone by then.
    QCoro::Task<QVariant> push(Page *page);
    // Closes the top page (never the bottom one) answering its result(), or the given result.
    void pop();
    void pop(const QVariant &result);
    // Puts a page in the place of the top page, which goes (its push() answers its result); the
    // pages below stay. With only the bottom page it is pushed instead. Answers like push().
    QCoro::Task<QVariant> replace(Page *page);

    Page *top() const;
    int depth() const;

    // Shows a modal panel over everything and answers its value, or nothing when cancelled.
    // Takes ownership; the panel goes when it answers.
    QCoro::Task<std::optional<QVariant>> open(OverlayPanel *panel);
    template <typename T>
    QCoro::Task<std::optional<T>> ask(OverlayPanel *panel) {
        const std::optional<QVariant> value = co_await open(panel);
        if (!value)
            co_return std::nullopt;
        co_return value->template value<T>();
    }
    // The open panels, lowest first.
    QList<OverlayPanel *> panels() const;

    // Shows a bar near the bottom edge above the pages (under any panel), replacing the one
    // showing. Takes ownership; the bar decides itself when it goes.
    void showSnackBar(QWidget *bar);
    QWidget *snackBar() const { return m_snack; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Frame;
    class Scrim;

    Frame *frameAt(int index) const;
    Frame *addFrame(Page *page);
    // Takes a frame off the stack; its push() answers its page's result.
    void dropFrame(Frame *frame);
    void placeOverlays();
    void placeSnack();
    void closePanel(Scrim *scrim);
    void updateModality();

    QStackedWidget *m_stack;
    QPointer<Frame> m_prepared; // a child of m_stack outside its pages until setRoot shows it
    QList<Scrim *> m_scrims;
    QPointer<QWidget> m_snack;
    QPointer<QWidget> m_focusBeforePanels;
};
