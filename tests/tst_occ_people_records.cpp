/*
 * Checks the readers that turn JSON rows of an occasion into typed records, and the section
 * readers that gather such records into lists, groups and totals. For single rows, rowColumns sets
 * up the table and compareRow reads the row and compares the whole record, with an empty optional
 * standing for a row left out. Section tests read a whole document and compare ids, counts and
 * texts drawn from it. Qt Test runs a function ending in _data first, then calls the function of
 * the same name once per row, so the two names have to stay paired.
 */
#include "core/occ/budget_head.h"
#include "core/occ/directory_vendor.h"
#include "core/occ/gift.h"
#include "core/occ/guest.h"
#include "core/occ/guests_section.h"
#include "core/occ/member.h"
#include "core/occ/money_section.h"
#include "core/occ/occasion_vendor.h"
#include "core/occ/open_task.h"
#include "core/occ/payment.h"
#include "core/occ/quote.h"
#include "core/occ/reply_summary.h"
#include "core/occ/team_section.h"
#include "core/occ/vendors_section.h"
#include "core/occ/work_share.h"
#include "core/util/read_rows.h"

#include <QTest>

#include <optional>

namespace {

// A JSON object written with single quotes, so that a table reads easily.
json::object obj(QString text) {
    // Replaces single quotes throughout, an apostrophe inside a text included, so these tables
    // cannot hold a text with an apostrophe. The parameter is taken by value because replace
    // changes it in place.
    return json::parse(text.replace(u'\'', u'"').toStdString()).as_object();
}

// The columns of a table of rows read by one reader: the row as the service sends it, and the
// record it reads to (none when the row is left out).
template <class Record>
void rowColumns() {
    // The column names and types must match the QFETCH lines of compareRow, since Qt Test looks
    // columns up by name while the test runs, not when it is compiled.
    QTest::addColumn<QString>("row");
    QTest::addColumn<std::optional<Record>>("expected");
}

// Record must be the type given to rowColumns for the same table. It cannot be deduced from the
// reader, so callers name it. The comparison covers the whole record, so a field that an expected
// value does not name must come out at its default.
template <class Record, class Read>
void compareRow(Read read) {
    QFETCH(QString, row);
    QFETCH(std::optional<Record>, expected);
    QCOMPARE(readRow(obj(row), read, "row"), expected);
}

// Takes any range of records that have an id and keeps their order, so one comparison shows which
// rows were left out and how the rest were sorted.
QList<qint64> idsOf(const auto &records) {
    QList<qint64> ids;
    for (const auto &record : records)
        ids << record.id;
    return ids;
}

} // namespace

// Lets these types be stored in the columns of a data table. The declarations have to stand at
// global scope, outside the unnamed namespace, and ahead of the tests that use them. ReplySummary
// stands without an optional because its reader gives a record for faulty input too.
Q_DECLARE_METATYPE(std::optional<Guest>)
Q_DECLARE_METATYPE(ReplySummary)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<OccasionVendor>)
Q_DECLARE_METATYPE(std::optional<DirectoryVendor>)
Q_DECLARE_METATYPE(std::optional<Quote>)
Q_DECLARE_METATYPE(std::optional<Payment>)
Q_DECLARE_METATYPE(std::optional<Gift>)
Q_DECLARE_METATYPE(std::optional<BudgetHead>)
Q_DECLARE_METATYPE(std::optional<Member>)
Q_DECLARE_METATYPE(std::optional<WorkShare>)
Q_DECLARE_METATYPE(std::optional<std::optional<OpenTask>>)

// The records of the guests, vendors, money and team sections, read from rows as the service
// sends them: each reader answers one record per row, or leaves out a row that does not read.
class TestOccPeopleRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guest_data() {
        rowColumns<Guest>();
        // Some fields change on the way in: grp becomes group and rsvp_url becomes replyUrl. The
        // day in reply_at is reduced to the flag replied, while the text of reply_at_ist is kept
        // as it is.
        QTest::newRow("full row")
            << QStringLiteral("{'id':7,'name':'Sharma family','phone':'+91 98','people':4,"
                              "'side':'bride','grp':'office','rsvp':'yes','stay':true,"
                              "'self_added':true,'rsvp_url':'https://x/r/7','reply_at':'2026-01-02',"
                              "'reply_at_ist':'2 Jan','food':'veg','arrival':'train','message':'Blessings'}")
            << std::optional(Guest{.id = 7,
                                   .name = QStringLiteral("Sharma family"),
                                   .phone = QStringLiteral("+91 98"),
                                   .people = 4,
                                   .side = QStringLiteral("bride"),
                                   .group = QStringLiteral("office"),
                                   .rsvp = QStringLiteral("yes"),
                                   .stay = true,
                                   .selfAdded = true,
                                   .replyUrl = QStringLiteral("https://x/r/7"),
                                   .replied = true,
                                   .replyAtIst = QStringLiteral("2 Jan"),
                                   .food = QStringLiteral("veg"),
                                   .arrival = QStringLiteral("train"),
                                   .message = QStringLiteral("Blessings")});
        // The expected guest does not name people, so a missing count has to equal the default of
        // the record.
        QTest::newRow("missing optional fields: one person, no reply")
            << QStringLiteral("{'id':8,'name':'Ravi','rsvp':'invited'}")
            << std::optional(
                   Guest{.id = 8, .name = QStringLiteral("Ravi"), .rsvp = QStringLiteral("invited")});
        // The number 1 in stay is not the JSON value true, so the flag stays false and the row
        // still reads. A null reply_at likewise leaves replied false.
        QTest::newRow("nulls read as missing; a flag other than true is false")
            << QStringLiteral("{'id':9,'name':'Asha','phone':null,'people':null,'reply_at':null,"
                              "'stay':1}")
            << std::optional(Guest{.id = 9, .name = QStringLiteral("Asha")});
        // Unlike a null, a text where a number belongs is not replaced by the default: it costs
        // the whole row.
        QTest::newRow("wrong type leaves the row out")
            << QStringLiteral("{'id':10,'name':'Meera','people':'four'}") << std::optional<Guest>();
        QTest::newRow("id of the wrong type")
            << QStringLiteral("{'id':'x','name':'Meera'}") << std::optional<Guest>();
    }
    void guest() { compareRow<Guest>(readGuest); }

    void replySummary_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<ReplySummary>("expected");
        // The inner lists of the expected value are filled by position, so they depend on the
        // field order of the records: name then people for a function, and name, people, arrival
        // for an arrival.
        QTest::newRow("full summary")
            << QStringLiteral("{'replied':3,'invited':9,'yes':2,'maybe':1,'no':0,'rooms':4,"
                              "'per_function':[{'name':'Haldi','people':5}],'food':[{'food':'veg',"
                              "'people':3}],'arrivals':[{'name':'Ravi','people':2,'arrival':'train'}],"
                              "'messages':[{'name':'Asha','message':'Blessings'}]}")
            << ReplySummary{.replied = 3,
                            .invited = 9,
                            .yes = 2,
                            .maybe = 1,
                            .rooms = 4,
                            .perFunction = {{QStringLiteral("Haldi"), 5}},
                            .food = {{QStringLiteral("veg"), 3}},
                            .arrivals = {{QStringLiteral("Ravi"), 2, QStringLiteral("train")}},
                            .messages = {{QStringLiteral("Asha"), QStringLiteral("Blessings")}}};
        // The 5 is the second argument that the test passes to readReplySummary, used here because
        // the summary has no count of its own.
        QTest::newRow("empty: the invited count is the guest rows")
            << QStringLiteral("{}") << ReplySummary{.invited = 5};
        // A faulty count affects itself alone: the text '9' for invited falls back to 5, and the
        // text '3' for replied falls back to 0, while yes keeps its 2. Of the two functions, Haldi
        // goes because 'many' is no number and Mehndi stays with 6. A text in place of the
        // messages list gives an empty list.
        QTest::newRow("a count of the wrong type is its fallback; a list row that does not read is left out")
            << QStringLiteral("{'replied':'3','invited':'9','yes':2,'per_function':[{'name':'Haldi',"
                              "'people':'many'},{'name':'Mehndi','people':6}],'messages':'none'}")
            << ReplySummary{.invited = 5, .yes = 2, .perFunction = {{QStringLiteral("Mehndi"), 6}}};
    }
    void replySummary() {
        QFETCH(QString, summary);
        QFETCH(ReplySummary, expected);
        // The reader has no way to report a refusal, so the result is compared directly, without
        // readRow.
        QCOMPARE(readReplySummary(obj(summary), 5), expected);
    }

    void guestsSection_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QList<qint64>>("guestIds");
        QTest::addColumn<qint64>("listed");
        QTest::addColumn<qint64>("invited");
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<qint64>("selfAdded");
        // Row 2 is refused because its people is 'x', which leaves ids 1 and 3. The listed count
        // still says 3, since it counts the rows sent and not those that read. The invited count
        // comes from the summary, 12, and is not overruled by the rows.
        QTest::newRow("guests, summary and link")
            << QStringLiteral("{'guests':[{'id':1,'name':'A'},{'id':2,'name':'B','people':'x'},"
                              "{'id':3,'name':'C'}],'rsvp_summary':{'invited':12,'self_added':2},"
                              "'invite_url':'https://x/i'}")
            << QList<qint64>{1, 3} << qint64(3) << qint64(12) << std::optional(QStringLiteral("https://x/i"))
            << qint64(2);
        // Without a summary the invited count falls back to the listed rows, here 1.
        QTest::newRow("no sections: the invited count is the listed rows, no link")
            << QStringLiteral("{'guests':[{'id':4,'name':'D'}]}") << QList<qint64>{4} << qint64(1)
            << qint64(1) << std::optional<QString>() << qint64(0);
        // An object in place of the guests list counts as no rows, so listed is 0. The summary is
        // a list and does not read either, so invited falls back to that 0.
        QTest::newRow("an empty link is no link; parts of the wrong type are empty")
            << QStringLiteral("{'guests':{'id':1},'rsvp_summary':[1],'invite_url':''}") << QList<qint64>{}
            << qint64(0) << qint64(0) << std::optional<QString>() << qint64(0);
        // Neither fault spoils the section: the text '2' for self_added reads as 0, and the number
        // in invite_url as no link.
        QTest::newRow("a link of the wrong type is no link")
            << QStringLiteral("{'rsvp_summary':{'self_added':'2'},'invite_url':5}") << QList<qint64>{}
            << qint64(0) << qint64(0) << std::optional<QString>() << qint64(0);
    }
    void guestsSection() {
        QFETCH(QString, doc);
        QFETCH(QList<qint64>, guestIds);
        QFETCH(qint64, listed);
        QFETCH(qint64, invited);
        QFETCH(std::optional<QString>, link);
        QFETCH(qint64, selfAdded);
        const GuestsSection section = readGuestsSection(obj(doc));
        QCOMPARE(idsOf(section.guests), guestIds);
        QCOMPARE(section.listed, listed);
        QCOMPARE(section.replies.invited, invited);
        QCOMPARE(section.inviteLink, link);
        QCOMPARE(section.selfAdded, selfAdded);
    }

    void occasionVendor_data() {
        rowColumns<OccasionVendor>();
        // Conversions run both ways here. The quote arrives as the text '250000' and becomes a
        // number, while qty, met, total and pct arrive as numbers and become texts. The contract
        // stays the text '2.5 lakh', so it is not something to calculate with.
        QTest::newRow("booked, with its plan; numbers in text form")
            << QStringLiteral("{'id':3,'kind':'Caterer','name':'Annapoorna','phone':'+91 1',"
                              "'quote':'250000','status':'booked','notes':'veg only','contract':'2.5 lakh',"
                              "'portal_url':'https://x/p/3','plan':{'resources':[{'item':'Cooks',"
                              "'qty':6,'function':'Wedding','incharge':'Ravi'}],'met':4,"
                              "'total':5,'pct':80,'not_met':['Fire safety']}}")
            << std::optional(
                   OccasionVendor{.id = 3,
                                  .kind = QStringLiteral("Caterer"),
                                  .name = QStringLiteral("Annapoorna"),
                                  .phone = QStringLiteral("+91 1"),
                                  .quote = 250000,
                                  .status = QStringLiteral("booked"),
                                  .notes = QStringLiteral("veg only"),
                                  .contract = QStringLiteral("2.5 lakh"),
                                  .portalUrl = QStringLiteral("https://x/p/3"),
                                  .plan = OccasionVendor::Plan{
                                      .resources = {{QStringLiteral("Cooks"), QStringLiteral("6"),
                                                     QStringLiteral("Wedding"), QStringLiteral("Ravi")}},
                                      .met = QStringLiteral("4"),
                                      .total = QStringLiteral("5"),
                                      .pct = QStringLiteral("80"),
                                      .notMet = {QStringLiteral("Fire safety")}}});
        // A null plan reads as no plan at all, not as an empty one. The row also has no name and
        // still reads.
        QTest::newRow("missing optional fields: no quote, no plan")
            << QStringLiteral("{'id':4,'kind':'Tent','status':'talking','plan':null}")
            << std::optional(OccasionVendor{
                   .id = 4, .kind = QStringLiteral("Tent"), .status = QStringLiteral("talking")});
        // One bad entry in a nested list costs the whole vendor here, unlike the lists of a reply
        // summary, where just the bad entry is dropped.
        QTest::newRow("a resource that does not read leaves the vendor out")
            << QStringLiteral("{'id':5,'kind':'Tent','plan':{'resources':[{'item':5}]}}")
            << std::optional<OccasionVendor>();
        // A name may be missing, as the row before the last shows, but if it is there it has to be
        // a text.
        QTest::newRow("name of the wrong type")
            << QStringLiteral("{'id':6,'kind':'Tent','name':7}") << std::optional<OccasionVendor>();
    }
    void occasionVendor() { compareRow<OccasionVendor>(readOccasionVendor); }

    void directoryVendor_data() {
        rowColumns<DirectoryVendor>();
        // The average 4.5, the count n and the id of a review become texts, while the rating of a
        // review stays the number 4.
        QTest::newRow("full row, rating and count in text form")
            << QStringLiteral("{'id':11,'name':'Pushpa','kind':'Florist','city':'Pune',"
                              "'avg':4.5,'n':12,'near':true,'reviews':[{'id':5,'rating':4,"
                              "'text':'Fresh','shown_as':'A family in Pune'}]}")
            << std::optional(DirectoryVendor{.id = 11,
                                             .name = QStringLiteral("Pushpa"),
                                             .kind = QStringLiteral("Florist"),
                                             .city = QStringLiteral("Pune"),
                                             .avg = QStringLiteral("4.5"),
                                             .count = QStringLiteral("12"),
                                             .near = true,
                                             .reviews = {{QStringLiteral("5"), 4, QStringLiteral("Fresh"),
                                                          QStringLiteral("A family in Pune")}}});
        // A null average gives the same record as a missing one.
        QTest::newRow("missing optional fields: no rating")
            << QStringLiteral("{'id':12,'name':'Raju','kind':'Tent','avg':null}")
            << std::optional(
                   DirectoryVendor{.id = 12, .name = QStringLiteral("Raju"), .kind = QStringLiteral("Tent")});
        // As with the resources of a plan, the fault spreads upwards: the rating 'five' refuses
        // the review, and the review refuses the vendor.
        QTest::newRow("a review that does not read leaves the vendor out")
            << QStringLiteral("{'id':13,'name':'R','kind':'Tent','reviews':[{'id':1,'rating':'five'}]}")
            << std::optional<DirectoryVendor>();
    }
    void directoryVendor() { compareRow<DirectoryVendor>(readDirectoryVendor); }

    void quote_data() {
        rowColumns<Quote>();
        // The kind of a row becomes the need of the quote. Of dir_id just its presence is kept, as
        // fromDirectory, so the 9 does not appear in the record. The amount '12000' is read as a
        // number.
        QTest::newRow("from the directory, amount in text form")
            << QStringLiteral("{'id':41,'kind':'Caterer','vendor':'Sri A','dir_id':9,'phone':'1',"
                              "'covers':'lunch','amount':'12000','status':'chosen'}")
            << std::optional(Quote{.id = 41,
                                   .need = QStringLiteral("Caterer"),
                                   .vendor = QStringLiteral("Sri A"),
                                   .fromDirectory = true,
                                   .phone = QStringLiteral("1"),
                                   .covers = QStringLiteral("lunch"),
                                   .amount = 12000,
                                   .status = QStringLiteral("chosen")});
        // An amount that is no number falls back to the default and keeps the row, which is milder
        // than the refusal in the next row. A null dir_id leaves fromDirectory false.
        QTest::newRow("missing optional fields; a null directory id and an amount that is no number")
            << QStringLiteral("{'id':42,'kind':'Decor','vendor':'B','dir_id':null,'amount':'abc'}")
            << std::optional(Quote{.id = 42, .need = QStringLiteral("Decor"), .vendor = QStringLiteral("B")});
        QTest::newRow("need of the wrong type")
            << QStringLiteral("{'id':43,'kind':3,'vendor':'D'}") << std::optional<Quote>();
    }
    void quote() { compareRow<Quote>(readQuote); }

    void vendorsSection_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("needs"); // need: quotation ids
        QTest::addColumn<QList<qint64>>("directoryIds");
        QTest::addColumn<QList<qint64>>("vendorIds");
        QTest::addColumn<QString>("title");
        // Quotations 1 and 3 share the need Caterer, which appears first, so they form the first
        // group even though 2 lies between them. Quotation 4 is refused for its numeric kind and
        // opens no group. The text in place of the vendors list gives no vendors.
        QTest::newRow("quotations grouped by need in order of first appearance")
            << QStringLiteral("{'quotes':[{'id':1,'kind':'Caterer','vendor':'A'},{'id':2,"
                              "'kind':'Decor','vendor':'B'},{'id':3,'kind':'Caterer','vendor':'C'},"
                              "{'id':4,'kind':5,'vendor':'X'}],'directory':[{'id':7,'name':'P',"
                              "'kind':'F'}],'vendors':'none','occasion':{'title':'Wedding'}}")
            << QStringList{QStringLiteral("Caterer: 1 3"), QStringLiteral("Decor: 2")} << QList<qint64>{7}
            << QList<qint64>{} << QStringLiteral("Wedding");
        // A faulty title comes out as an empty text and leaves the rest of the section readable,
        // so vendor 1 is still listed.
        QTest::newRow("a title of the wrong type is none")
            << QStringLiteral("{'occasion':{'title':5},'vendors':[{'id':1,'kind':'Tent',"
                              "'status':'booked'}]}")
            << QStringList{} << QList<qint64>{} << QList<qint64>{1} << QString();
    }
    void vendorsSection() {
        QFETCH(QString, doc);
        QFETCH(QStringList, needs);
        QFETCH(QList<qint64>, directoryIds);
        QFETCH(QList<qint64>, vendorIds);
        QFETCH(QString, title);
        const VendorsSection section = readVendorsSection(obj(doc));
        // The groups are flattened into lines such as "Caterer: 1 3", so a single comparison
        // covers the order of the needs, which quotations belong to them and the order within a
        // need.
        QStringList shown;
        for (const VendorsSection::Need &need : section.needs) {
            QString line = need.name + QLatin1Char(':');
            for (const Quote &quote : need.quotes)
                line += QLatin1Char(' ') + QString::number(quote.id);
            shown << line;
        }
        QCOMPARE(shown, needs);
        QCOMPARE(idsOf(section.directory), directoryIds);
        QCOMPARE(idsOf(section.vendors), vendorIds);
        QCOMPARE(section.title, title);
    }

    void payment_data() {
        rowColumns<Payment>();
        // The text '13' is accepted as an amount and becomes the number 13. The null paid_date
        // gives the default, so the expected record does not name it.
        QTest::newRow("full row, amount in text form")
            << QStringLiteral("{'id':701,'what':'Hall','head':'Venue','amount':'13','status':'due',"
                              "'due_date':'2026-02-10','paid_date':null,'paid_by':'Ravi',"
                              "'mode':'upi','vendor_id':3}")
            << std::optional(Payment{.id = 701,
                                     .what = QStringLiteral("Hall"),
                                     .head = QStringLiteral("Venue"),
                                     .amount = 13,
                                     .status = QStringLiteral("due"),
                                     .dueDate = QStringLiteral("2026-02-10"),
                                     .paidBy = QStringLiteral("Ravi"),
                                     .mode = QStringLiteral("upi"),
                                     .vendorId = 3});
        QTest::newRow("missing optional fields")
            << QStringLiteral("{'id':702,'what':'Tent'}")
            << std::optional(Payment{.id = 702, .what = QStringLiteral("Tent")});
        // Ids are read more strictly than amounts: the text '3' is refused here although an amount
        // in the same form is accepted.
        QTest::newRow("vendor id of the wrong type")
            << QStringLiteral("{'id':703,'what':'X','vendor_id':'3'}") << std::optional<Payment>();
    }
    void payment() { compareRow<Payment>(readPayment); }

    void gift_data() {
        rowColumns<Gift>();
        // The direction is reduced to a flag, which is true for 'in'.
        QTest::newRow("received") << QStringLiteral(
                                         "{'id':1,'direction':'in','name':'Mama','relation':'uncle',"
                                         "'item':'Saree','at_function':'Haldi','amount':1100}")
                                  << std::optional(Gift{.id = 1,
                                                        .in = true,
                                                        .name = QStringLiteral("Mama"),
                                                        .relation = QStringLiteral("uncle"),
                                                        .item = QStringLiteral("Saree"),
                                                        .atFunction = QStringLiteral("Haldi"),
                                                        .amount = 1100});
        // The expected gift does not name the flag, so 'out' has to give the default, false.
        QTest::newRow("any other direction is given")
            << QStringLiteral("{'id':2,'name':'Raju','direction':'out'}")
            << std::optional(Gift{.id = 2, .name = QStringLiteral("Raju")});
        QTest::newRow("name of the wrong type")
            << QStringLiteral("{'id':3,'name':4}") << std::optional<Gift>();
    }
    void gift() { compareRow<Gift>(readGift); }

    void budgetHead_data() {
        rowColumns<BudgetHead>();
        // Used is paid plus due, 300 + 200 = 500, and the bar is used over planned, 500 / 1000 =
        // 0.5.
        QTest::newRow("partly used")
            << QStringLiteral("{'id':5,'head':'Food','paid':300,'due':200,'planned':1000,"
                              "'over':false}")
            << std::optional(BudgetHead{
                   .id = 5, .head = QStringLiteral("Food"), .used = 500, .planned = 1000, .bar = 0.5});
        // Used is 900 + 300 = 1200, with the 900 sent as text. The ratio would be 1.2, but the bar
        // is capped at 1 while used keeps the true sum.
        QTest::newRow("over budget: the bar is full")
            << QStringLiteral("{'id':6,'head':'Decor','paid':'900','due':300,'planned':1000,"
                              "'over':true}")
            << std::optional(BudgetHead{.id = 6,
                                        .head = QStringLiteral("Decor"),
                                        .used = 1200,
                                        .planned = 1000,
                                        .bar = 1,
                                        .over = true});
        // With nothing planned there is no ratio to work out, so the bar stays at its default. The
        // missing due counts as 0, giving 50 used. The number 12 is accepted as a head and turned
        // into text.
        QTest::newRow("nothing planned, no id, a head in text form")
            << QStringLiteral("{'head':12,'paid':50}")
            << std::optional(BudgetHead{.head = QStringLiteral("12"), .used = 50});
        // A head may come without an id, as in the row above, but an id of the wrong type still
        // refuses the row.
        QTest::newRow("id of the wrong type")
            << QStringLiteral("{'id':'x','head':'Food'}") << std::optional<BudgetHead>();
    }
    void budgetHead() { compareRow<BudgetHead>(readBudgetHead); }

    void moneySection_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QList<qint64>>("dueIds");
        QTest::addColumn<QList<qint64>>("paidIds");
        QTest::addColumn<std::optional<QString>>("firstDueVendor");
        QTest::addColumn<QStringList>("managers");
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("totalsRead");
        // Payments 1, 2 and 3 are due. By day that is 3 (February), 1 (March), then 2, which has
        // no day. Payment 4 is paid, 5 has a status that belongs to neither list, and 6 is refused
        // for its numeric what. Payment 3 comes first, and its vendor 8 has no name, so the kind
        // Caterer is shown. Asha is matched to Food through the shared id 1; Misc has no id and so
        // no manager.
        QTest::newRow("payments split by status, due ones by day with undated last")
            << QStringLiteral("{'expenses':[{'id':1,'what':'a','status':'due','due_date':'2026-03-01'},"
                              "{'id':2,'what':'b','status':'due'},{'id':3,'what':'c','status':'due',"
                              "'due_date':'2026-02-01','vendor_id':8},{'id':4,'what':'d',"
                              "'status':'paid'},{'id':5,'what':'e','status':'other'},{'id':6,"
                              "'what':7,'status':'due'}],'vendors':[{'id':8,'kind':'Caterer',"
                              "'status':'booked'}],'money':{'left':'-50','rows':[{'id':1,"
                              "'head':'Food'},{'head':'Misc'}]},'budget':[{'id':1,'who':'Asha'}],"
                              "'modes':['cash','upi']}")
            << QList<qint64>{3, 1, 2} << QList<qint64>{4} << std::optional(QStringLiteral("Caterer"))
            << QStringList{QStringLiteral("Asha"), QString()}
            << QStringList{QStringLiteral("cash"), QStringLiteral("upi")} << -50.0 << true;
        // Both vendor rows have id 8, and the name is taken from the second. The name wins over
        // the kind when there is one. The document has no money part, yet the totals count as
        // read, with left at 0.
        QTest::newRow("a vendor by its name; a later row with the same id wins")
            << QStringLiteral("{'vendors':[{'id':8,'kind':'Caterer','name':'Old'},{'id':8,"
                              "'kind':'Caterer','name':'Annapoorna'}],'expenses':[{'id':1,"
                              "'what':'a','status':'due','vendor_id':8}]}")
            << QList<qint64>{1} << QList<qint64>{} << std::optional(QStringLiteral("Annapoorna"))
            << QStringList{} << QStringList{} << 0.0 << true;
        // A money part of the wrong type is different from a missing one: totalsRead turns false,
        // although left is 0 in both cases.
        QTest::newRow("parts of the wrong type are empty")
            << QStringLiteral("{'money':[1],'expenses':{'id':1},'modes':'cash','budget':5}")
            << QList<qint64>{} << QList<qint64>{} << std::optional<QString>() << QStringList{}
            << QStringList{} << 0.0 << false;
    }
    void moneySection() {
        QFETCH(QString, doc);
        QFETCH(QList<qint64>, dueIds);
        QFETCH(QList<qint64>, paidIds);
        QFETCH(std::optional<QString>, firstDueVendor);
        QFETCH(QStringList, managers);
        QFETCH(QStringList, modes);
        QFETCH(double, left);
        const MoneySection money = readMoneySection(obj(doc));
        QCOMPARE(idsOf(money.duePayments), dueIds);
        QCOMPARE(idsOf(money.paidPayments), paidIds);
        // The check for an empty list must come first, since calling front on an empty container
        // is undefined.
        QCOMPARE(money.duePayments.empty() ? std::nullopt : money.duePayments.front().vendor, firstDueVendor);
        QStringList shownManagers;
        // Heads without a manager add an empty text, so the list lines up with the heads one to
        // one.
        for (const BudgetHead &head : money.heads)
            shownManagers << head.manager;
        QCOMPARE(shownManagers, managers);
        QCOMPARE(money.modes, modes);
        QCOMPARE(money.left, left);
        // QTEST takes the expected value straight from the named column, which is why totalsRead
        // is not fetched above.
        QTEST(money.totalsRead, "totalsRead");
        // The totals can also be read without the section. The two ways have to agree: the
        // optional holds a value exactly when the section says its totals were read.
        QTEST(readMoneyTotals(obj(doc)).has_value(), "totalsRead");
        // When the totals did not read, a default record stands in, so left is compared with the 0
        // of that table row.
        QCOMPARE(readMoneyTotals(obj(doc)).value_or(MoneyTotals{}).left, left);
    }

    void member_data() {
        rowColumns<Member>();
        QTest::newRow("full row") << QStringLiteral(
                                         "{'id':1,'name':'Asha','role':'Food lead','phone':'9','duties':3,"
                                         "'duty_url':'https://x/d/1'}")
                                  << std::optional(Member{.id = 1,
                                                          .name = QStringLiteral("Asha"),
                                                          .role = QStringLiteral("Food lead"),
                                                          .phone = QStringLiteral("9"),
                                                          .duties = 3,
                                                          .dutyUrl = QStringLiteral("https://x/d/1")});
        // The expected member leaves out role, phone, duties and the link, so missing ones have to
        // equal the defaults of the record.
        QTest::newRow("missing optional fields")
            << QStringLiteral("{'id':2,'name':'Ravi'}")
            << std::optional(Member{.id = 2, .name = QStringLiteral("Ravi")});
        // Duties have to be a JSON number; the text '3' is not converted, and the member is left
        // out.
        QTest::newRow("duties of the wrong type")
            << QStringLiteral("{'id':3,'name':'R','duties':'3'}") << std::optional<Member>();
    }
    void member() { compareRow<Member>(readMember); }

    void workShare_data() {
        rowColumns<WorkShare>();
        // The list of heads is reduced to the flag hasHeads, so the name Food is not kept. Clashes
        // and busy days arrive as lists without keys and are read by position: day, time and two
        // functions for a clash, day and count for a busy day. The count 9 becomes a text, while
        // planned goes the other way, from '1000' to a number.
        QTest::newRow("full row")
            << QStringLiteral("{'name':'Asha','role':'Coordinator','open':3,'rites':1,"
                              "'late':1,'heads':['Food'],'used':500,'planned':'1000','items':4,"
                              "'items_open':2,'clashes':[['2026-02-10','10:00','Haldi',"
                              "'Mehndi']],'busy':[['2026-02-11',9]]}")
            << std::optional(WorkShare{.name = QStringLiteral("Asha"),
                                       .role = QStringLiteral("Coordinator"),
                                       .open = 3,
                                       .rites = 1,
                                       .late = 1,
                                       .items = 4,
                                       .itemsOpen = 2,
                                       .hasHeads = true,
                                       .used = 500,
                                       .planned = 1000,
                                       .clashes = {{QStringLiteral("2026-02-10"), QStringLiteral("10:00"),
                                                    QStringLiteral("Haldi"), QStringLiteral("Mehndi")}},
                                       .busy = {{QStringLiteral("2026-02-11"), QStringLiteral("9")}}});
        QTest::newRow("missing optional fields")
            << QStringLiteral("{'name':'Ravi'}") << std::optional(WorkShare{.name = QStringLiteral("Ravi")});
        // The entry 'a' is a text where a list is expected, and it costs the person the whole
        // record, not just that clash.
        QTest::newRow("a clash that is not a list")
            << QStringLiteral("{'name':'X','clashes':['a']}") << std::optional<WorkShare>();
    }
    void workShare() { compareRow<WorkShare>(readWorkShare); }

    void teamSection_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QList<qint64>>("memberIds");
        QTest::addColumn<qint64>("listed");
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<qint64>("looseHeads");
        QTest::addColumn<QString>("title");
        // Member 2 is refused for its numeric name, so one id remains while listed still counts
        // both rows. B is refused for the text in open, which leaves A as the one person in the
        // work split.
        QTest::newRow("members, work split, loose counts and title")
            << QStringLiteral(
                   "{'team':[{'id':1,'name':'A'},{'id':2,'name':5}],'allocation':{'people':[{'name':'A'},"
                   "{'name':'B','open':'x'}],'loose':{'tasks':2,'steps':1,'items':0,"
                   "'heads':3}},'occasion':{'title':'Wedding'}}")
            << QList<qint64>{1} << qint64(2) << QStringList{QStringLiteral("A")} << qint64(3)
            << QStringLiteral("Wedding");
        // The loose counts are read as one group. The text '2' for tasks spoils all of them, so
        // the valid 3 for heads comes out as 0 too. This differs from a reply summary, where a bad
        // count falls back by itself. The people are read apart from the group and are not
        // affected.
        QTest::newRow("loose counts that do not read are none; the people still show")
            << QStringLiteral("{'allocation':{'people':[{'name':'A'}],'loose':{'tasks':'2',"
                              "'heads':3}}}")
            << QList<qint64>{} << qint64(0) << QStringList{QStringLiteral("A")} << qint64(0) << QString();
    }
    void teamSection() {
        QFETCH(QString, doc);
        QFETCH(QList<qint64>, memberIds);
        QFETCH(qint64, listed);
        QFETCH(QStringList, people);
        QFETCH(qint64, looseHeads);
        QFETCH(QString, title);
        const TeamSection team = readTeamSection(obj(doc));
        QCOMPARE(idsOf(team.members), memberIds);
        QCOMPARE(team.listed, listed);
        QStringList names;
        for (const WorkShare &person : team.people)
            names << person.name;
        QCOMPARE(names, people);
        // Of the loose counts just heads is compared, which is enough to show whether the group
        // was read.
        QCOMPARE(team.loose.heads, looseHeads);
        QCOMPARE(team.title, title);
    }

    void openTask_data() {
        using Read = std::optional<OpenTask>; // nothing for a task that is not open
        // Two optionals are nested here and mean different things. The outer one is empty when the
        // row does not read, and the inner one is empty when the row reads but the task is not
        // open.
        rowColumns<Read>();
        QTest::newRow("open") << QStringLiteral("{'id':1,'text':'Book hall','due':'2026-01-05','who':'Ravi'}")
                              << std::make_optional<Read>(OpenTask{1, QStringLiteral("Book hall"),
                                                                   QStringLiteral("2026-01-05"),
                                                                   QStringLiteral("Ravi")});
        // Passing Read() to make_optional gives a filled outer optional around an empty inner one,
        // which means read but not offered. A bare std::optional<Read>() would mean a refused row,
        // as in the last row of the table.
        QTest::newRow("done: not offered")
            << QStringLiteral("{'id':2,'text':'x','done':true}") << std::make_optional<Read>(Read());
        QTest::newRow("skipped: not offered")
            << QStringLiteral("{'id':3,'text':'x','skipped':true}") << std::make_optional<Read>(Read());
        QTest::newRow("id of the wrong type")
            << QStringLiteral("{'id':'x','text':'y'}") << std::optional<Read>();
    }
    // The type argument is the inner optional, because compareRow adds the outer layer itself.
    // With plain OpenTask the fetched type would not match the column set up by rowColumns.
    void openTask() { compareRow<std::optional<OpenTask>>(readOpenTask); }
};

// Runs without a graphical application object, which is enough because nothing here draws.
QTEST_GUILESS_MAIN(TestOccPeopleRecords)
#include "tst_occ_people_records.moc"
