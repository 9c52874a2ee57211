/*
 * Handles the posted changes to an occasion's payments, budget heads and gifts, and derives the
 * whole money section from those three lists. Each action edits just its own list in the occasion
 * document and returns a reply. The totals are never adjusted by an action: workOutMoney is
 * registered next to each one and rebuilds them from the lists. Payments are tied to budget heads
 * by the head's name, not by an id.
 */
#include "standin/routes.h"
#include "standin/row_edit.h"

#include <map>
#include <vector>

namespace standin {

using namespace rowedit;

namespace {

struct Spent {
    double paid = 0;
    double due = 0;
};

// A head is over only when paid and due together exceed the plan: 300 paid and 250 due against 500
// gives 550 and is over, while exactly 500 is not. With nothing planned, any positive spending is
// over.
json::object headRow(const json::value &id, const QString &head, const Spent &spent, double planned) {
    return json::object{{"id", id},
                        {"head", js(head)},
                        {"paid", wholeOrNot(spent.paid)},
                        {"due", wholeOrNot(spent.due)},
                        {"planned", wholeOrNot(planned)},
                        {"over", spent.paid + spent.due > planned}};
}

// Works the money figures out again from the payments, the budget heads and the gifts: each
// head's paid, due and bar, the totals, what each manager has used and the gift sums. Heads
// that the service keeps without an id keep their planned sum; a payment under a head nobody
// planned shows under that head with nothing planned.
void workOutMoney(json::object &doc) {
    // Sums are keyed by head name. Indexing the map with a head that has no payments makes a zero
    // entry, so planned heads without spending still get a row.
    std::map<QString, Spent> spent;
    double paid = 0, due = 0;
    for (const auto &v : rows(doc, "expenses")) {
        const json::object &e = v.get_object();
        const QString status = textAt(e, "status");
        const double amount = numAt(e, "amount");
        // A payment with any other status enters neither the head's sums nor the totals.
        if (status == QLatin1String("paid")) {
            spent[textAt(e, "head")].paid += amount;
            paid += amount;
        } else if (status == QLatin1String("due")) {
            spent[textAt(e, "head")].due += amount;
            due += amount;
        }
    }
    // Indexing makes the field when the document has none, and the check turns anything but an
    // object into an empty one, so the figures can be written below.
    json::value &section = doc["money"];
    if (!section.is_object())
        section = json::object();
    json::object &money = section.get_object();
    json::array heads;
    std::vector<std::pair<QString, std::pair<double, double>>> managers; // who: used, planned
    // Adds a head's figures to its manager's line, so two heads of one manager planned at 200 and
    // 300 show as one line with 500. A vector keeps the managers in the order they are first met,
    // which a map would not.
    const auto manage = [&managers](const QString &who, double used, double planned) {
        auto it =
            std::find_if(managers.begin(), managers.end(), [&](const auto &m) { return m.first == who; });
        if (it == managers.end())
            it = managers.insert(managers.end(), {who, {0, 0}});
        it->second.first += used;
        it->second.second += planned;
    };
    double planned = 0;
    std::map<QString, bool> shown;
    for (const auto &v : rows(doc, "budget")) {
        const json::object &b = v.get_object();
        const QString head = textAt(b, "head");
        const double plan = numAt(b, "planned");
        heads.push_back(headRow(b.at("id"), head, spent[head], plan));
        const QString who = textAt(b, "who");
        // Only paid money counts as used by the manager; due sums are left out. Heads without a
        // manager are gathered under the dash.
        manage(who.isEmpty() ? QStringLiteral("—") : who, spent[head].paid, plan);
        planned += plan;
        shown[head] = true;
    }
    // The previous rows are the source of the planned sums for heads without an id, so they must
    // be read before the new rows replace them at the end. The lookup with at() needs each old row
    // to carry an id key, even if it is null.
    if (const auto *old = money.if_contains("rows"); old && old->is_array())
        for (const auto &v : old->get_array())
            if (v.is_object() && v.get_object().at("id").is_null()) {
                const QString head = textAt(v.get_object(), "head");
                const double plan = numAt(v.get_object(), "planned");
                heads.push_back(headRow(nullptr, head, spent[head], plan));
                manage(QStringLiteral("—"), spent[head].paid, plan);
                planned += plan;
                shown[head] = true;
            }
    // What is left are payments under heads with no row so far. They come last, in the map's name
    // order, and are not passed to manage, so they add to the totals but to no manager's line.
    for (const auto &[head, sum] : spent)
        if (!shown.count(head))
            heads.push_back(headRow(nullptr, head, sum, 0));
    json::array byWho;
    for (const auto &[who, figures] : managers)
        byWho.push_back(json::object{
            {"who", js(who)}, {"used", wholeOrNot(figures.first)}, {"planned", wholeOrNot(figures.second)}});
    // The conditional picks which of the two sums receives the amount. Any direction other than
    // "in" is counted as given out.
    double in = 0, out = 0;
    for (const auto &v : rows(doc, "gifts"))
        (textAt(v.get_object(), "direction") == QLatin1String("in") ? in : out) +=
            numAt(v.get_object(), "amount");
    money["planned"] = wholeOrNot(planned);
    money["paid"] = wholeOrNot(paid);
    money["due"] = wholeOrNot(due);
    // Money still due is already taken off: 1000 planned with 300 paid and 250 due leaves 450. The
    // result goes below zero when the payments exceed the plan.
    money["left"] = wholeOrNot(planned - paid - due);
    money["rows"] = std::move(heads);
    money["by_who"] = std::move(byWho);
    money["gifts_in"] = wholeOrNot(in);
    money["gifts_out"] = wholeOrNot(out);
}

Reply expenseAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    // The payment date comes from the document's own day and not from the system clock, so it
    // agrees with the other dates on the occasion.
    const json::value today = json::string(textAt(doc, "today").toStdString());
    if (act == QLatin1String("add")) {
        const QString what = req.field(QStringLiteral("what")).trimmed();
        if (what.isEmpty())
            return refused("Say what the payment is for.");
        // A new payment counts as paid unless the form says "due", so a missing or unknown status
        // means paid and gets today's date as its paid date.
        const bool paidNow = req.field(QStringLiteral("status")) != QLatin1String("due");
        const QString vendor = req.field(QStringLiteral("vendor_id")).trimmed();
        rows(doc, "expenses")
            .push_back(json::object{
                {"id", nextId(s, "expenses")},
                {"what", js(what)},
                {"head", js(req.field(QStringLiteral("head")).trimmed())},
                {"amount", number(req.field(QStringLiteral("amount")))},
                {"status", paidNow ? "paid" : "due"},
                {"due_date", textOrNull(req, QStringLiteral("due_date"))},
                {"paid_date", paidNow ? today : json::value(nullptr)},
                {"paid_by", textOrNull(req, QStringLiteral("paid_by"))},
                {"mode", textOrNull(req, QStringLiteral("mode"))},
                {"vendor_id", vendor.isEmpty() ? json::value(nullptr) : json::value(vendor.toLongLong())}});
        return Reply::ok();
    }
    // Every action other than adding works on an existing payment, so an id that matches nothing
    // is refused before the action is looked at.
    const qint64 eid = req.field(QStringLiteral("eid")).toLongLong();
    json::object *payment = rowById(doc, "expenses", eid);
    if (!payment)
        return refused("No such payment.");
    if (act == QLatin1String("pay")) {
        (*payment)["status"] = "paid";
        (*payment)["paid_date"] = today;
        (*payment)["mode"] = textOrNull(req, QStringLiteral("mode"));
        (*payment)["paid_by"] = textOrNull(req, QStringLiteral("paid_by"));
    } else if (act == QLatin1String("delete")) {
        // The payment pointer must not be used after this, since removing a row shifts or frees
        // the rows it points into.
        removeId(doc, "expenses", eid);
    }
    return Reply::ok();
}

Reply budgetAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    const QString head = req.field(QStringLiteral("head")).trimmed();
    // The name is checked before the action, so an edit with a blank name is refused just as an
    // add is.
    if (head.isEmpty())
        return refused("Give the head a name.");
    if (act == QLatin1String("add")) {
        // New heads get ids from 500 upwards: a next id of 12 becomes 500, while 730 stays 730.
        // The manager starts as null and is set by a later edit.
        rows(doc, "budget")
            .push_back(json::object{{"id", std::max(nextId(s, "budget"), qint64(500))},
                                    {"head", js(head)},
                                    {"planned", number(req.field(QStringLiteral("planned")))},
                                    {"who", nullptr}});
        return Reply::ok();
    }
    // Anything but "add" is taken as an edit. It replaces the name, the plan and the manager
    // together, so the form has to post all three.
    json::object *entry = rowById(doc, "budget", req.field(QStringLiteral("bid")).toLongLong());
    if (!entry)
        return refused("No such budget head.");
    (*entry)["head"] = js(head);
    (*entry)["planned"] = number(req.field(QStringLiteral("planned")));
    (*entry)["who"] = textOrNull(req, QStringLiteral("who"));
    return Reply::ok();
}

Reply giftAction(Service &s, json::object &doc, const Request &req) {
    const QString act = req.field(QStringLiteral("act"));
    if (act == QLatin1String("delete")) {
        // There is no lookup first, so deleting a gift that is already gone is answered with ok as
        // well.
        removeId(doc, "gifts", req.field(QStringLiteral("gid")).toLongLong());
        return Reply::ok();
    }
    const QString name = req.field(QStringLiteral("name")).trimmed();
    if (name.isEmpty())
        return refused("Give the name.");
    // Any action other than "delete" adds a gift. The direction is stored as posted, and only the
    // exact text "in" counts as received when the sums are worked out.
    rows(doc, "gifts")
        .push_back(json::object{{"id", nextId(s, "gifts")},
                                {"direction", js(req.field(QStringLiteral("direction")))},
                                {"name", js(name)},
                                {"relation", textOrNull(req, QStringLiteral("relation"))},
                                {"item", textOrNull(req, QStringLiteral("item"))},
                                {"at_function", textOrNull(req, QStringLiteral("at_function"))},
                                {"amount", number(req.field(QStringLiteral("amount")))}});
    return Reply::ok();
}

} // namespace

// The Money tab's actions: payments, budget heads and the gift register.
void installMoneyRoutes(Service &s) {
    // The lambdas hold the service by reference, so it must outlive the routes. All three pass the
    // same recalculation, because payments, heads and gifts each feed the one money section.
    onOccasion(
        s, QStringLiteral("expense"),
        [&s](json::object &doc, const Request &req) { return expenseAction(s, doc, req); }, workOutMoney);
    onOccasion(
        s, QStringLiteral("budget"),
        [&s](json::object &doc, const Request &req) { return budgetAction(s, doc, req); }, workOutMoney);
    onOccasion(
        s, QStringLiteral("gift"),
        [&s](json::object &doc, const Request &req) { return giftAction(s, doc, req); }, workOutMoney);
}

} // namespace standin
