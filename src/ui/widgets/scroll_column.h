#pragma once

#include <QScrollArea>
#include <QString>

class QVBoxLayout;

// The body of a page that scrolls: a frameless area that scrolls up and down only and keeps its
// content as wide as itself, holding a column with the page's margins and spacing.
class ScrollColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollColumn(const QString &objectName, int spacing = 12, QWidget *parent = nullptr);

    // Lays a scrolling column out as the whole of page, which has no layout yet; over the
    // page background when asked (a page of its own rather than a tab inside one).
    enum class Backdrop { None, Page };
    static ScrollColumn *fill(QWidget *page, const QString &objectName, Backdrop backdrop);

    QWidget *content() const { return m_content; }
    QVBoxLayout *column() const { return m_column; }

protected:
    bool event(QEvent *event) override;

private:
    QWidget *m_content;
    QVBoxLayout *m_column;
};
