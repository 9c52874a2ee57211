#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A centred message with a glowing icon, for a list with nothing in it.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    explicit EmptyState(const QString &icon, const QString &text, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QLabel *m_iconLabel;
    QLabel *m_text;
};
