/*
 * Shows a summary of guest replies as one headline and a box of details below it. The constructor
 * builds the widgets once; draw() keeps a copy of the summary and render() writes that copy into
 * them, also when the language changes. The two tables are the exception: fillTable() empties and
 * rebuilds their labels at each render. While nobody has replied only the intro and the headline
 * show, and the details keep whatever they last held, out of sight.
 */
#include "ui/screens/occasion/guest_replies.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/line_list.h"
#include "ui/widgets/plain_label.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMessages = 12;

QString num(qint64 n) {
    return QString::number(n);
}

} // namespace

GuestReplies::GuestReplies(QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *intro = mutedLabel(QStringLiteral("repliesIntro"), TextSize::Small, this);
    liveText(intro,
             QStringLiteral("Each guest has their own reply link — it goes with the WhatsApp invite. They "
                            "answer without signing in: coming or not, how many, which functions, food, a "
                            "room, when they arrive, and a blessing."));
    column->addWidget(intro);
    m_line = plainLabel(QStringLiteral("repliesLine"), this);
    m_line->setFont(textFont(TextSize::Body, 700));
    column->addWidget(m_line);

    // Everything that needs at least one reply lives in this box, so render() can show or hide it
    // all with a single call.
    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("repliesDetails"));
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(4);
    m_functionsCaption = mutedLabel(QStringLiteral("repliesFunctionsCaption"), TextSize::Caption, m_details);
    details->addWidget(m_functionsCaption);
    m_functions = new QGridLayout;
    details->addLayout(m_functions);
    m_foodCaption = mutedLabel(QStringLiteral("repliesFoodCaption"), TextSize::Caption, m_details);
    details->addWidget(m_foodCaption);
    m_food = new QGridLayout;
    details->addLayout(m_food);
    m_rooms = plainLabel(QStringLiteral("repliesRooms"), m_details);
    details->addWidget(m_rooms);
    m_arrivalsCaption = mutedLabel(QStringLiteral("repliesArrivalsCaption"), TextSize::Caption, m_details);
    details->addWidget(m_arrivalsCaption);
    m_arrivals = new LineList(m_details);
    m_arrivals->setObjectName(QStringLiteral("repliesArrivals"));
    details->addWidget(m_arrivals);
    m_messagesCaption = mutedLabel(QStringLiteral("repliesMessagesCaption"), TextSize::Caption, m_details);
    details->addWidget(m_messagesCaption);
    m_messages = plainLabel(QStringLiteral("repliesMessages"), m_details);
    details->addWidget(m_messages);
    column->addWidget(m_details);
    m_details->hide();
    // Before the first draw() the stored summary is only a default one, and rendering it would put
    // a headline of zeros on the screen.
    onLanguage(this, [this] {
        if (m_drawn)
            render();
    });
}

void GuestReplies::draw(const ReplySummary &summary) {
    // Equality alone is not enough: a first summary that equals the default one must still be
    // drawn, hence the flag.
    if (m_drawn && summary == m_summary)
        return;
    m_summary = summary;
    m_drawn = true;
    render();
}

void GuestReplies::render() {
    const ReplySummary &s = m_summary;
    // With 5 of 20 replied, 3 yes, 1 maybe and 1 no, the line reads "5 / 20 replied · ✅ 3 coming ·
    // 🤔 1 maybe · ❌ 1 not coming".
    m_line->setText(num(s.replied) + QStringLiteral(" / ") + num(s.invited) + QLatin1Char(' ') +
                    t(QStringLiteral("replied")) + QStringLiteral(" · ✅ ") + num(s.yes) + QLatin1Char(' ') +
                    t(QStringLiteral("coming")) + QStringLiteral(" · 🤔 ") + num(s.maybe) +
                    QLatin1Char(' ') + t(QStringLiteral("maybe")) + QStringLiteral(" · ❌ ") + num(s.no) +
                    QLatin1Char(' ') + t(QStringLiteral("not coming")));
    // The headline above is written first because it shows even with no replies; from here on the
    // code may count on at least one.
    m_details->setVisible(s.replied > 0);
    if (s.replied <= 0)
        return;
    m_functionsCaption->setText(t(QStringLiteral("People per function")));
    fillTable(m_functions, s.perFunction);
    m_foodCaption->setText(t(QStringLiteral("Food")));
    m_foodCaption->setVisible(!s.food.empty());
    fillTable(m_food, s.food);
    m_rooms->setText(QStringLiteral("🛏️ ") + t(QStringLiteral("Rooms needed for")) +
                     QStringLiteral(": ") + num(s.rooms));
    m_arrivalsCaption->setText(QStringLiteral("🚉 ") + t(QStringLiteral("Arrivals")));
    // Each line holds name, people and arrival as the guest gave it, such as "name (4) — arrival".
    // The list is not cut short, unlike the messages below.
    QStringList arrivals;
    for (const ReplySummary::Arrival &a : s.arrivals)
        arrivals << a.name + QStringLiteral(" (") + num(a.people) + QStringLiteral(") — ") + a.arrival;
    m_arrivalsCaption->setVisible(!arrivals.isEmpty());
    m_arrivals->setLines(arrivals);
    m_arrivals->setVisible(!arrivals.isEmpty());
    m_messagesCaption->setText(QStringLiteral("🙏 ") + t(QStringLiteral("Blessings and messages")));
    QStringList messages;
    for (const ReplySummary::Message &m : s.messages) {
        // Tested before adding, so the twelfth message is still shown and a thirteenth ends the
        // loop.
        if (messages.size() == kMessages)
            break;
        messages << m.name + QStringLiteral(": ") + m.message;
    }
    m_messagesCaption->setVisible(!messages.isEmpty());
    m_messages->setText(messages.join(QLatin1Char('\n')));
    m_messages->setVisible(!messages.isEmpty());
}

// One line per row: the name through t on the left, the people on the right.
void GuestReplies::fillTable(QGridLayout *grid, const std::vector<ReplySummary::Count> &rows) {
    // takeAt() hands over the layout item but leaves its label alive under m_details, so both must
    // be deleted, or old labels would stay on the screen beneath the new ones.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const auto &[name, people] : rows) {
        QLabel *left = plainLabel(QString(), m_details, LabelWrap::OneLine);
        left->setText(t(name));
        QLabel *right = plainLabel(QString(), m_details, LabelWrap::OneLine);
        right->setText(num(people));
        grid->addWidget(left, at, 0);
        grid->addWidget(right, at, 1, Qt::AlignRight);
        ++at;
    }
    // The name column takes all the spare width, which pushes the numbers to the right edge.
    grid->setColumnStretch(0, 1);
}
