#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// The row of the apps page's lists: a large emoji at the start, a title over a small subtitle,
// and a control at the end.
class MivoListRow : public QWidget {
    Q_OBJECT
public:
    // weight: the title's font weight.
    MivoListRow(const QString &emoji, int weight, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);
    // Puts a widget at the end; the previous one is deleted.
    void setTrailing(QWidget *widget);
    QWidget *trailing() const { return m_trailing; }

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    QHBoxLayout *m_layout;
    QWidget *m_trailing = nullptr;
};
