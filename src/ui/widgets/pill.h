#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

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
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    std::optional<QColor> m_color;
    mutable QSize m_hint; // measured for the text and font of the moment; invalid: not yet
};
