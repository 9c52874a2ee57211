#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class ProgressRow;

// A progress bar to assistive technology: its value in per cent (0 to 100), named by its owner
// or, without a name, by that value.
class AccessibleProgress : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleProgress(ProgressRow *bar);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    ProgressRow *bar() const;
};
