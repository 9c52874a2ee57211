#include "ui/widgets/suggest_field.h"

#include "ui/widgets/completer_popup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace {
constexpr int minTyped = 2;
constexpr int maxOffered = 12;
} // namespace

SuggestField::SuggestField(QStringList suggestions, QWidget *parent)
    : QLineEdit(parent)
    , m_suggestions(std::move(suggestions))
    , m_model(new QStringListModel(this))
    , m_completer(new QCompleter(m_model, this)) {
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(this);
    embedCompleterPopup(m_completer, this);
    m_completer->popup()->setObjectName(QStringLiteral("suggestions"));
    connect(this, &QLineEdit::textEdited, this, &SuggestField::refresh);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &text) {
                setText(text);
                m_model->setStringList({});
            });
}

QStringList SuggestField::offered() const {
    return m_model->stringList();
}

void SuggestField::refresh() {
    const QString typed = text().trimmed().toLower();
    QStringList offered;
    if (typed.size() >= minTyped)
        for (const QString &suggestion : m_suggestions) {
            if (suggestion.toLower().contains(typed))
                offered.append(suggestion);
            if (offered.size() == maxOffered)
                break;
        }
    m_model->setStringList(offered);
    if (offered.isEmpty())
        m_completer->popup()->hide();
    else
        m_completer->complete();
}
