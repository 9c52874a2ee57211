#pragma once

#include <QObject>

// Runs the link layer's exit hook when the watched window is asked to close; the window then
// closes as it would have (a failing hook never keeps it open).
class MivoCloseWatcher : public QObject {
    Q_OBJECT
public:
    explicit MivoCloseWatcher(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
