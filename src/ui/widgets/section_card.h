#pragma once

#include "ui/theme/hud_panel.h"

#include <QPointer>
#include <QString>

class QVBoxLayout;
class SanatanText;

// A titled HUD panel: an accent bar, an optional icon and the upper-cased title over a child.
class SectionCard : public HudPanel {
    Q_OBJECT
public:
    explicit SectionCard(const QString &title, QWidget *child = nullptr, const QString &icon = {},
                         QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    QWidget *child() const { return m_child; }
    // Puts the widget below the head; the previous child is deleted.
    void setChild(QWidget *child);
    // The accent bar at the start of the head row, in the card's coordinates.
    QRect barRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QWidget *m_bar;
    SanatanText *m_titleLabel;
    QVBoxLayout *m_body;
    QPointer<QWidget> m_child;
};
