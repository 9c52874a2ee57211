#pragma once

#include "ui/nav/completion.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QVariant>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A modal panel over the navigator's pages, on a scrim that blocks everything beneath it:
// a dialog in the middle or a sheet along the bottom edge. Keyboard focus stays inside it.
// It answers once: finish(value), or nothing when cancelled (Escape, a tap on the scrim, or
// the panel going away).
class OverlayPanel : public QFrame {
    Q_OBJECT
public:
    enum class Kind { Dialog, Sheet };

    explicit OverlayPanel(Kind kind = Kind::Dialog, QWidget *parent = nullptr);
    ~OverlayPanel() override;

    Kind kind() const { return m_kind; }

    // Whether Escape and a tap on the scrim cancel it (on by default).
    bool dismissible() const { return m_dismissible; }
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }

    // Return or Enter clicks this button, except in a multi-line text field.
    void setDefaultButton(QAbstractButton *button);

    void finish(const QVariant &value);
    void cancel();

    // Puts keyboard focus on the panel's first control.
    void focusFirst();

    bool isAnswered() const { return m_answer.isDone(); }
    // The answer, for the navigator; completes when the panel closes.
    Completion<std::optional<QVariant>> answer() const { return m_answer; }

Q_SIGNALS:
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void close(std::optional<QVariant> value);

    Kind m_kind;
    bool m_dismissible = true;
    QPointer<QAbstractButton> m_defaultButton;
    Completion<std::optional<QVariant>> m_answer;
};

// The common dialog: a title, a body, and a row of buttons at the bottom end.
class DialogPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit DialogPanel(const QString &title, Kind kind = Kind::Dialog, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return m_body; }
    QLabel *titleLabel() const { return m_title; }
    // A plain button (filled = false) or the filled main one, added after the earlier ones.
    QPushButton *addButton(const QString &text, const QString &objectName, bool filled);

private:
    QLabel *m_title;
    QVBoxLayout *m_body;
    QWidget *m_buttons;
};
