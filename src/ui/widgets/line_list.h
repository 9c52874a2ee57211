#pragma once

#include <QStringList>
#include <QWidget>

// Plain lines of text, one per entry, each cut short with "…" where the widget is narrower than
// it (its tool tip then shows it whole). Every line is one line spacing high, so the block knows
// its height without laying a line out, and it draws only the lines in view: a list of thousands
// costs about what a screenful costs. Assistive technology reads it as static text, every line.
class LineList : public QWidget {
    Q_OBJECT
public:
    explicit LineList(QWidget *parent = nullptr);

    // Shows the lines; the same lines again leave the widget as it is.
    void setLines(QStringList lines);
    const QStringList &lines() const { return m_lines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int lineHeight() const;
    // The line at a height in the widget, or -1.
    int lineAt(int y) const;

    QStringList m_lines;
};
