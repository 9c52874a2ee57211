#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QBoxLayout;
class QScrollArea;
class QWidget;

// How many rows of a long list are made as widgets. The first few are made at once; more are
// made as the end of the rows made comes within a screenful of the bottom of the scroll area's
// view, or of the keyboard focus moving down the list. The space the rows not made yet will take
// (their number times the height of a made row) is kept free below the made ones, so the scroll
// bar is about as long as the whole list and whatever follows the list stands about where it
// will stand.
//
// The list's owner makes at most limit() rows in each pass and then tells drew() how many it
// made of how many there are; more() asks it for a pass with a higher limit.
class RowBudget : public QObject {
    Q_OBJECT
public:
    // rows: the column the rows sit in, from index `at` on (the free space goes right after them);
    // made before any row is. more: a pass of the owner's that makes up to limit() rows.
    RowBudget(QBoxLayout *rows, int at, std::function<void()> more);
    ~RowBudget() override;

    int limit() const { return m_limit; }
    // After a pass: `made` rows were made of `total`.
    void drew(int made, int total);

    static constexpr int kFirst = 30; // rows made before anything is measured
    static constexpr int kStep = 20;  // the least number of rows made at a time

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchScroll();
    void later();
    void check();
    // Takes the height of a made row, spacing included, from the rows laid out.
    void measure();
    // How far down the holder's content the user has reached: the view's bottom, or the
    // focused widget's when the focus sits in the list.
    int reached() const;
    void sizeRest();

    QBoxLayout *m_rows;
    int m_at;
    std::function<void()> m_more;
    QWidget *m_rest; // the free space for the rows not made yet
    QPointer<QScrollArea> m_scroll;
    int m_limit = kFirst;
    int m_made = 0;
    int m_total = 0;
    int m_rowHeight = 56;   // a guess until rows are laid out
    bool m_pending = false; // a check is on its way
};
