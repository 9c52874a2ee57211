#pragma once

#include "ui/nav/overlay.h"

#include <optional>

class QLabel;
class QProgressBar;

// The dialog shown while the user's update downloads: the application's emoji and name as the
// title, "Downloading…" with the percentage once it is known, and a bar under it that runs
// without a value until then. Neither Escape nor a tap outside closes it.
class MivoDownloadPanel : public DialogPanel {
    Q_OBJECT
public:
    explicit MivoDownloadPanel(const QString &title, QWidget *parent = nullptr);

    void setFraction(double fraction);

private:
    void showText();

    QLabel *m_text;
    QProgressBar *m_bar;
    std::optional<double> m_fraction;
};
