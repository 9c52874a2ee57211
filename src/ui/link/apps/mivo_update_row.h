#pragma once

#include "core/link/update/mivo_update.h"

#include <QWidget>

#include <optional>

class QPushButton;

// One application's line in the updates card: its emoji and the given title over the release
// date of the offered build with an "Update" button, or over "Up to date" with a check mark.
class MivoUpdateRow : public QWidget {
    Q_OBJECT
public:
    MivoUpdateRow(const std::optional<MivoApp> &app, const QString &title,
                  const std::optional<MivoUpdate> &offer, QWidget *parent = nullptr);

    // The "Update" button; null without an offer.
    QPushButton *updateButton() const { return m_update; }

Q_SIGNALS:
    void updateClicked(const MivoUpdate &offer);

private:
    QPushButton *m_update = nullptr;
};
