#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// The small pieces the matrimony screens share.

// A plain-text label of the given point size, in a colour (the text colour when none is valid).
QLabel *matriLine(const QString &objectName, qreal pointSize = 13.5, const QColor &color = {},
                  int weight = 400);
// A muted plain-text label of the given point size.
QLabel *mutedLine(const QString &objectName, qreal pointSize = 12);

enum class ButtonLook { Filled, Outlined, Text };
// A button of the look; its text is set by the caller.
QPushButton *matriButton(const QString &objectName, ButtonLook look, const QString &iconName = {},
                         const QColor &color = {});

// Deletes everything in a layout, nested layouts included.
void clearLayout(QLayout *layout);

// Keeps a button disabled while the post it started runs (a second click posts nothing) and
// enables it again afterwards, unless the button went meanwhile.
class PostGuard {
public:
    explicit PostGuard(QAbstractButton *button);
    ~PostGuard();
    PostGuard(const PostGuard &) = delete;
    PostGuard &operator=(const PostGuard &) = delete;

private:
    QPointer<QAbstractButton> m_button;
};
