/*
 * Declares a card that stores no copy of its label or value: the getters read them back from the
 * two child labels.
 */
#pragma once

#include "ui/theme/hud_panel.h"

#include <QColor>
#include <QString>

#include <optional>

class GlowLabel;
class QLabel;

// A figure card: an upper-cased label over a glowing value.
class StatCard : public HudPanel {
    Q_OBJECT
public:
    explicit StatCard(const QString &label, const QString &value, std::optional<QColor> color = std::nullopt,
                      QWidget *parent = nullptr);

    // Returns the upper-cased text, not the string passed to setLabel().
    QString label() const;
    QString value() const;
    void setLabel(const QString &label);
    void setValue(const QString &value);
    void setColor(std::optional<QColor> color);

private:
    QLabel *m_label;
    GlowLabel *m_value;
};
