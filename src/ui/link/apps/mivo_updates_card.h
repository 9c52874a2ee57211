#pragma once

#include "core/link/update/mivo_update.h"
#include "ui/theme/hud_panel.h"

#include <QList>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;
class Spinner;

// The apps page's card of updates: its head with a spinner while a check runs or "Check again",
// the row of this application, a row per offer for another application, and the note that all
// is up to date when nothing is offered.
class MivoUpdatesCard : public HudPanel {
    Q_OBJECT
public:
    explicit MivoUpdatesCard(QWidget *parent = nullptr);

    void draw(bool checking, const std::optional<MivoUpdate> &self, const QList<MivoUpdate> &others);

Q_SIGNALS:
    void checkAgain();
    void updateClicked(const MivoUpdate &offer);

private:
    QLabel *m_title;
    Spinner *m_spinner;
    QToolButton *m_refresh;
    QVBoxLayout *m_rows;
    QLabel *m_allDone;
};
