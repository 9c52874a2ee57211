#pragma once

#include <QLineEdit>
#include <QStringList>

class QCompleter;
class QStringListModel;

// A one-line text field that offers suggestions while the user types: the suggestions that
// contain the typed text (cut of blanks, any case, at least 2 characters), in their order, at
// most 12. Choosing one puts it into the field. The list zooms with the page.
class SuggestField : public QLineEdit {
    Q_OBJECT
public:
    explicit SuggestField(QStringList suggestions, QWidget *parent = nullptr);

    // Everything the field may offer, in order.
    const QStringList &suggestions() const { return m_suggestions; }
    // What the list offers for the current text.
    QStringList offered() const;
    QCompleter *completer() const { return m_completer; }

private:
    void refresh();

    QStringList m_suggestions;
    QStringListModel *m_model;
    QCompleter *m_completer;
};
