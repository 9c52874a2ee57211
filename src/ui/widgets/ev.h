#pragma once

#include "ui/theme/hud_panel.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class EventsStore;
class GlowLabel;
class QLabel;
class QPushButton;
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

// A figure card: an upper-cased label over a glowing value.
class StatCard : public HudPanel {
    Q_OBJECT
public:
    explicit StatCard(const QString &label, const QString &value, std::optional<QColor> color = std::nullopt,
                      QWidget *parent = nullptr);

    QString label() const;
    QString value() const;
    void setLabel(const QString &label);
    void setValue(const QString &value);
    void setColor(std::optional<QColor> color);

private:
    QLabel *m_label;
    GlowLabel *m_value;
};

// A small rounded label, tinted with its colour (accent when none is given).
class Pill : public QWidget {
    Q_OBJECT
public:
    explicit Pill(const QString &text, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void setColor(std::optional<QColor> color);
    QColor fillColor() const;
    QColor borderColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    std::optional<QColor> m_color;
};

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

// The strip that tells the user they are offline or have changes waiting, with "Send now".
// Watches the store; shows nothing when online with nothing queued.
class OfflineStrip : public QWidget {
    Q_OBJECT
public:
    // occasionId: count the changes queued for that occasion; none: the whole queue.
    explicit OfflineStrip(EventsStore *store, std::optional<qint64> occasionId = std::nullopt,
                          QWidget *parent = nullptr);

    // The number of queued changes it reports.
    int count() const;
    bool isShown() const;

private:
    void refresh();
    void sendNow();

    QPointer<EventsStore> m_store;
    std::optional<qint64> m_occasionId;
    QWidget *m_strip;
    QLabel *m_icon;
    QLabel *m_text;
    QPushButton *m_send;
};
