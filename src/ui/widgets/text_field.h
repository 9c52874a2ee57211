#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A labelled text field of the long forms: one line, or several lines that grow with the text
// between a least and a most number of lines. The label and the hint are English texts shown
// through t, again whenever the language changes. The field is the label's buddy and is named
// by it for assistive technology.
class TextField : public QWidget {
    Q_OBJECT
public:
    struct Look {
        int minLines = 1;
        int maxLines = 1;
        QString hint;
        Qt::InputMethodHints keyboard = Qt::ImhNone;
    };

    TextField(const QString &label, const Look &look, QWidget *parent = nullptr);
    explicit TextField(const QString &label, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    bool multiLine() const { return m_lines != nullptr; }
    // The one-line field, or null for a multi-line one.
    QLineEdit *line() const { return m_line; }
    QPlainTextEdit *lines() const { return m_lines; }
    // A read-only field is filled by the page (tapped() opens a picker).
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    void textEdited();
    // The read-only field was tapped, or Enter or Space pressed in it.
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitLines();

    QLabel *m_label;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_lines = nullptr;
    int m_minLines;
    int m_maxLines;
};
