#include "ui/widgets/form_dialog.h"

#include "core/i18n/i18n.h"
#include "core/platform/clock.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/suggest_field.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QDate firstDate(2000, 1, 1);
const QDate lastDate(2100, 1, 1);

enum class InputKind { Choice, Suggest, Date, Time, Text };

InputKind kindOf(const FieldSpec &field) {
    if (field.options)
        return InputKind::Choice;
    if (field.suggest && !field.suggest->isEmpty())
        return InputKind::Suggest;
    if (field.date)
        return InputKind::Date;
    if (field.time)
        return InputKind::Time;
    return InputKind::Text;
}

bool readsAsNumber(const QString &text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The date a picker starts from: the text's date, or today; always within the picker's range.
QDate startDate(const QString &text) {
    QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(text.trimmed(), Qt::ISODate).date();
    if (!date.isValid())
        date = appClock().today();
    return std::clamp(date, firstDate, lastDate);
}

// The time a picker starts from: "H:M" read as whole numbers (10 and 0 when they are not),
// held within the clock; 10:00 for any other text.
QTime startTime(const QString &text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return QTime(10, 0);
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].trimmed().toInt(&hourOk);
    const int minute = parts[1].trimmed().toInt(&minuteOk);
    return QTime(hourOk ? std::clamp(hour, 0, 23) : 10, minuteOk ? std::clamp(minute, 0, 59) : 0);
}

// The month arrows of the calendar in the theme's glyphs, dark on its accent bar.
void themeCalendarArrows(QCalendarWidget *calendar) {
    const std::pair<const char *, const char *> arrows[] = {{"qt_calendar_prevmonth", "chevron_left"},
                                                            {"qt_calendar_nextmonth", "chevron_right"}};
    for (const auto &[button, glyph] : arrows) {
        if (auto *arrow = calendar->findChild<QToolButton *>(QLatin1String(button))) {
            arrow->setIcon(icon(QLatin1String(glyph), colors::onPrimary));
            arrow->setIconSize(QSize(24, 24));
        }
    }
}

// The pickers are the toolkit's own; like Qt's other built-in texts they stay in English.
DialogPanel *pickerPanel(const QString &title, QWidget *picker) {
    auto *panel = new DialogPanel(title);
    panel->setObjectName(QStringLiteral("pickerPanel"));
    panel->body()->addWidget(picker);
    QPushButton *cancel = panel->addButton(QStringLiteral("Cancel"), QStringLiteral("pickerCancel"), false);
    QPushButton *ok = panel->addButton(QStringLiteral("OK"), QStringLiteral("pickerOk"), true);
    QObject::connect(cancel, &QPushButton::clicked, panel, &OverlayPanel::cancel);
    panel->setDefaultButton(ok);
    return panel;
}

QCoro::Task<void> pickDate(QLineEdit *field, QString title) {
    const QPointer<QLineEdit> guard(field);
    const QDate at = startDate(field->text());
    const std::optional<QDate> chosen = co_await chooseDate(field, std::move(title), firstDate, lastDate, at);
    if (guard && chosen)
        guard->setText(ymd(*chosen));
}

QCoro::Task<void> pickTime(QLineEdit *field, QString title) {
    const QPointer<QLineEdit> guard(field);
    const std::optional<QTime> chosen =
        co_await chooseTime(field, std::move(title), startTime(field->text()));
    if (guard && chosen)
        guard->setText(chosen->toString(QStringLiteral("HH:mm")));
}

} // namespace

QCoro::Task<std::optional<QTime>> chooseTime(QWidget *context, QString title, QTime at) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        co_return std::nullopt;
    auto *clock = new QTimeEdit(at);
    clock->setObjectName(QStringLiteral("timePicker"));
    clock->setDisplayFormat(QStringLiteral("HH:mm"));
    DialogPanel *panel = pickerPanel(title, clock);
    QObject::connect(panel->findChild<QPushButton *>(QStringLiteral("pickerOk")), &QPushButton::clicked,
                     panel, [panel, clock] { panel->finish(clock->time()); });
    const std::optional<QTime> chosen = co_await navigator->ask<QTime>(panel);
    if (!chosen || !chosen->isValid())
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<std::optional<QDate>> chooseDate(QWidget *context, QString title, QDate first, QDate last,
                                             QDate at) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        co_return std::nullopt;
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("datePicker"));
    calendar->setDateRange(first, last);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(std::clamp(at, first, last));
    themeCalendarArrows(calendar);
    DialogPanel *panel = pickerPanel(title, calendar);
    QObject::connect(panel->findChild<QPushButton *>(QStringLiteral("pickerOk")), &QPushButton::clicked,
                     panel, [panel, calendar] { panel->finish(calendar->selectedDate()); });
    QObject::connect(calendar, &QCalendarWidget::activated, panel,
                     [panel](QDate date) { panel->finish(date); });
    const std::optional<QDate> chosen = co_await navigator->ask<QDate>(panel);
    if (!chosen || !chosen->isValid())
        co_return std::nullopt;
    co_return chosen;
}

namespace {

// A multi-line text field 2 to 6 lines high, growing with its text.
class LinesEdit : public QPlainTextEdit {
public:
    explicit LinesEdit(QWidget *parent = nullptr)
        : QPlainTextEdit(parent) {
        setTabChangesFocus(true);
        connect(document(), &QTextDocument::contentsChanged, this, [this] { fit(); });
        fit();
    }

private:
    void fit() {
        const int lines = std::clamp(int(document()->size().height()), 2, 6);
        const QMargins margins = contentsMargins();
        setFixedHeight(lines * fontMetrics().lineSpacing() + int(2 * document()->documentMargin()) +
                       margins.top() + margins.bottom() + 4);
    }
};

// A scroll area as tall as its content wants at the width it is given (labels that wrap make
// the content taller when narrower); the panel limits it to the window.
class FormScroll : public QScrollArea {
public:
    QSize sizeHint() const override {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return content + QSize(2 * frameWidth(), 2 * frameWidth());
    }
    bool hasHeightForWidth() const override { return widget() != nullptr; }
    int heightForWidth(int width) const override {
        const QWidget *content = widget();
        if (!content)
            return QScrollArea::heightForWidth(width);
        const int inner = width - 2 * frameWidth();
        const int height =
            content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
        return height + 2 * frameWidth();
    }
};

class FormPanel : public DialogPanel {
public:
    FormPanel(const QString &title, std::vector<FieldSpec> fields, const Fields &initial);

    // The answer when every field passes; otherwise the messages show and nothing is answered.
    std::optional<Fields> validated();

private:
    struct Input {
        FieldSpec spec;
        InputKind kind;
        QLineEdit *line = nullptr;
        QPlainTextEdit *lines = nullptr;
        QComboBox *choice = nullptr;
        QLabel *error = nullptr;

        QString text() const { return lines ? lines->toPlainText() : line ? line->text() : QString(); }
    };

    QWidget *buildInput(Input &input, const QString &initial);
    QWidget *pickerInput(Input &input, const QString &initial);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void openPicker(QLineEdit *field);

    std::vector<Input> m_inputs;
};

FormPanel::FormPanel(const QString &title, std::vector<FieldSpec> fields, const Fields &initial)
    : DialogPanel(title) {
    setObjectName(QStringLiteral("formDialog"));
    auto *scroll = new FormScroll;
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("formColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_inputs.reserve(fields.size());
    for (FieldSpec &spec : fields) {
        const QString start = fieldValue(initial, spec.key);
        Input &input = m_inputs.emplace_back(Input{std::move(spec), InputKind::Text});
        input.kind = kindOf(input.spec);
        auto *label = new QLabel(input.spec.label);
        label->setObjectName(QStringLiteral("formLabel_") + input.spec.key);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        setHudRole(label, QStringLiteral("label"));
        QWidget *control = buildInput(input, start);
        QWidget *field = input.line    ? static_cast<QWidget *>(input.line)
                         : input.lines ? static_cast<QWidget *>(input.lines)
                                       : static_cast<QWidget *>(input.choice);
        label->setBuddy(field);
        // Named by its label also where the field sits in a box of its own (a picker).
        field->setAccessibleName(input.spec.label);
        input.error = new QLabel;
        input.error->setObjectName(QStringLiteral("formError_") + input.spec.key);
        input.error->setTextFormat(Qt::PlainText);
        setHudRole(input.error, QStringLiteral("danger"));
        input.error->hide();
        layout->addWidget(label);
        layout->addSpacing(4);
        layout->addWidget(control);
        layout->addWidget(input.error);
        layout->addSpacing(10);
    }
    layout->addStretch(1);
    scroll->setWidget(column);
    body()->addWidget(scroll);

    QPushButton *cancel = addButton(t(QStringLiteral("Cancel")), QStringLiteral("formCancel"), false);
    QPushButton *save = addButton(t(QStringLiteral("Save")), QStringLiteral("formSave"), true);
    connect(cancel, &QPushButton::clicked, this, &OverlayPanel::cancel);
    connect(save, &QPushButton::clicked, this, [this] {
        if (const std::optional<Fields> answer = validated())
            finish(QVariant::fromValue(*answer));
    });
    setDefaultButton(save);
    followLanguage(this);
}

QWidget *FormPanel::buildInput(Input &input, const QString &initial) {
    const QString name = QStringLiteral("formField_") + input.spec.key;
    switch (input.kind) {
    case InputKind::Choice: {
        input.choice = new QComboBox;
        input.choice->setObjectName(name);
        input.choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        for (const auto &[value, label] : *input.spec.options)
            input.choice->addItem(label, value);
        const int at = input.choice->findData(initial);
        input.choice->setCurrentIndex(at >= 0 ? at : 0);
        input.choice->setEnabled(input.choice->count() > 0);
        return input.choice;
    }
    case InputKind::Suggest:
        input.line = new SuggestField(*input.spec.suggest);
        input.line->setObjectName(name);
        input.line->setText(initial);
        return input.line;
    case InputKind::Date:
    case InputKind::Time:
        return pickerInput(input, initial);
    case InputKind::Text:
        break;
    }
    if (input.spec.multiline) {
        input.lines = new LinesEdit;
        input.lines->setObjectName(name);
        input.lines->setPlainText(initial);
        return input.lines;
    }
    input.line = new QLineEdit(initial);
    input.line->setObjectName(name);
    if (input.spec.number)
        input.line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input.line;
}

QWidget *FormPanel::pickerInput(Input &input, const QString &initial) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    input.line = new QLineEdit(initial);
    input.line->setObjectName(QStringLiteral("formField_") + input.spec.key);
    input.line->setReadOnly(true);
    input.line->setCursor(Qt::PointingHandCursor);
    input.line->setProperty("pickDate", input.kind == InputKind::Date);
    input.line->installEventFilter(this);
    row->addWidget(input.line, 1);
    if (!input.spec.required) {
        QToolButton *clear = iconButton(QStringLiteral("close"), t(QStringLiteral("Clear")), box, 18);
        clear->setObjectName(QStringLiteral("formClear_") + input.spec.key);
        QLineEdit *line = input.line;
        connect(clear, &QToolButton::clicked, line, [line] { line->clear(); });
        row->addWidget(clear);
    }
    const QString glyph =
        input.kind == InputKind::Date ? QStringLiteral("calendar_today") : QStringLiteral("schedule");
    row->addWidget(iconLabel(glyph, 20, colors::muted, box));
    return box;
}

bool FormPanel::eventFilter(QObject *watched, QEvent *event) {
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || !field->isReadOnly())
        return DialogPanel::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        openPicker(field);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space ||
            (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            openPicker(field);
            return true;
        }
    }
    return DialogPanel::eventFilter(watched, event);
}

void FormPanel::openPicker(QLineEdit *field) {
    const auto it =
        std::find_if(m_inputs.begin(), m_inputs.end(), [field](const Input &i) { return i.line == field; });
    const QString title = it != m_inputs.end() ? it->spec.label : QString();
    if (field->property("pickDate").toBool())
        pickDate(field, title);
    else
        pickTime(field, title);
}

std::optional<Fields> FormPanel::validated() {
    bool passes = true;
    for (const Input &input : m_inputs) {
        const QString text = input.text().trimmed();
        QString message;
        if (input.kind != InputKind::Choice && input.spec.required && text.isEmpty())
            message = t(QStringLiteral("Required"));
        else if (input.kind == InputKind::Text && input.spec.number && !text.isEmpty() &&
                 !readsAsNumber(text))
            message = t(QStringLiteral("Enter a number"));
        input.error->setText(message);
        input.error->setVisible(!message.isEmpty());
        passes = passes && message.isEmpty();
    }
    if (!passes)
        return std::nullopt;
    Fields answer;
    for (const Input &input : m_inputs)
        if (input.kind != InputKind::Choice)
            answer.emplace_back(input.spec.key, input.text().trimmed());
    for (const Input &input : m_inputs)
        if (input.kind == InputKind::Choice)
            answer.emplace_back(input.spec.key, input.choice->currentData().toString());
    return answer;
}

} // namespace

QCoro::Task<std::optional<Fields>> formDialog(QWidget *context, QString title, std::vector<FieldSpec> fields,
                                              Fields initial) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        co_return std::nullopt;
    auto *panel = new FormPanel(title, std::move(fields), initial);
    co_return co_await navigator->ask<Fields>(panel);
}
