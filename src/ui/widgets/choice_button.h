#pragma once

#include "core/api/api.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QString>

// A light drop-down without an underline: it shows the label of its value and, when pressed,
// opens a menu of its options (made on the first press, named after the button + "Menu").
// Choosing an option emits chosen(value); the button shows the new value only when its owner
// sets it. A value that is not among the options shows nothing. Lists repeat it thousands of
// times, so it paints itself and skips the style's polish.
class ChoiceButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChoiceButton(QWidget *parent = nullptr);

    // The options, value → label, in order.
    void setOptions(const Fields &options);
    const Fields &options() const { return m_options; }
    void setValue(const QString &value);
    const QString &value() const { return m_value; }
    // The label shown, or the empty text.
    QString currentLabel() const;
    // The open menu, or null.
    QMenu *menu() const { return m_menu; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void chosen(const QString &value);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void openMenu();

    Fields m_options;
    QString m_value;
    QPointer<QMenu> m_menu;
};
