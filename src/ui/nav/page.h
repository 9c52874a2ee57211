#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class Navigator;

// One page of the navigator's stack. The navigator frames it with an app bar showing its title,
// a back button (on every page above the bottom one) and the page's own bar widgets.
class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // The waiting page of the gate, for one, has no app bar.
    bool showsAppBar() const { return m_showsAppBar; }
    void setShowsAppBar(bool shows);

    // Adds a widget (a button, a menu button) at the end of the app bar, after the earlier ones.
    void addBarWidget(QWidget *widget);
    QList<QWidget *> barWidgets() const;
    // A widget under the app bar's row, such as a tab bar; null for none. Replaces the previous one.
    void setBarBottom(QWidget *widget);
    QWidget *barBottom() const { return m_barBottom; }

    // What push() answers when this page is popped without an explicit result.
    QVariant result() const { return m_result; }
    void setResult(const QVariant &result) { m_result = result; }

    // The navigator holding this page, or null.
    Navigator *navigator() const;

Q_SIGNALS:
    void barChanged();

private:
    QString m_title;
    bool m_showsAppBar = true;
    QList<QPointer<QWidget>> m_barWidgets;
    QPointer<QWidget> m_barBottom;
    QVariant m_result;
};
