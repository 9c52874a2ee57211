#pragma once

#include <QLabel>

// A word-wrapped plain-text label that shows at most a number of lines, the last one cut with
// an ellipsis when the text goes on; fullText() and the accessible name keep the whole text.
class CappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit CappedLabel(int maxLines, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_full; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Lines {
        int count = 0;     // lines shown, at most the cap
        int lastStart = 0; // where the last shown line starts in the text
        bool more = false; // the text goes on after them
    };
    Lines lines(int width) const;
    // The text as shown at a width: its first lines, the last cut with an ellipsis if needed.
    QString cut(int width) const;

    int m_maxLines;
    QString m_full;
};
