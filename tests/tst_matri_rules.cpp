#include "core/matri/interest_block.h"
#include "core/matri/phone_links.h"
#include "core/util/json_text.h"

#include <QTest>

Q_DECLARE_METATYPE(InterestBlock)

namespace {

json::object objectOf(const char *text) {
    return *jsontext::parseObject(QByteArray(text));
}

} // namespace

class TestMatriRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first row that applies wins.
    void interestBlockPrecedence_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<InterestBlock>("block");
        QTest::newRow("no me_id") << R"({"rel":{"mutual":true}})" << InterestBlock::PublishFirst;
        QTest::newRow("me_id null") << R"({"me_id":null,"rel":{"got":{"id":1,"status":"sent"}}})"
                                    << InterestBlock::PublishFirst;
        QTest::newRow("matched before a received one")
            << R"({"me_id":1,"rel":{"mutual":true,"got":{"id":2,"status":"sent"}}})"
            << InterestBlock::Matched;
        QTest::newRow("received before sent, both waiting")
            << R"({"me_id":1,"rel":{"got":{"id":2,"status":"sent"},"sent":{"id":3,"status":"sent"}}})"
            << InterestBlock::Received;
        QTest::newRow("sent, waiting")
            << R"({"me_id":1,"rel":{"sent":{"id":3,"status":"sent"},"got":null}})" << InterestBlock::Waiting;
        QTest::newRow("sent, declined")
            << R"({"me_id":1,"rel":{"sent":{"id":3,"status":"declined"}}})" << InterestBlock::Declined;
        QTest::newRow("mutual only when exactly true")
            << R"({"me_id":1,"rel":{"mutual":"true","sent":{"id":3,"status":"withdrawn"}}})"
            << InterestBlock::CanSend;
        QTest::newRow("nothing between them") << R"({"me_id":1})" << InterestBlock::CanSend;
    }
    void interestBlockPrecedence() {
        QFETCH(QString, doc);
        QFETCH(InterestBlock, block);
        QCOMPARE(interestBlock(objectOf(doc.toUtf8().constData())), block);
    }

    // "End this match" ends the interest sent when it was accepted, else the one received.
    void endMatchIds_data() {
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QString>("id");
        QTest::newRow("sent and accepted") << R"({"sent":{"id":7,"status":"accepted"},"got":{"id":9}})"
                                           << "7";
        QTest::newRow("sent, not accepted") << R"({"sent":{"id":7,"status":"sent"},"got":{"id":9}})"
                                            << "9";
        QTest::newRow("none sent") << R"({"sent":null,"got":{"id":9,"status":"accepted"}})"
                                   << "9";
    }
    void endMatchIds() {
        QFETCH(QString, rel);
        QFETCH(QString, id);
        QCOMPARE(endMatchId(objectOf(rel.toUtf8().constData())), id);
    }

    // Only a phone number is ever opened: its digits, and a leading "+" for a call.
    void phoneAddresses_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("chat");
        QTest::newRow("international, spaced") << " +91 98765 43210 "
                                               << "tel:+919876543210"
                                               << "https://wa.me/919876543210";
        QTest::newRow("dashes, dots and brackets") << "(022) 2345-67.89"
                                                   << "tel:02223456789"
                                                   << "https://wa.me/02223456789";
        QTest::newRow("a scheme") << "javascript:alert(1)"
                                  << ""
                                  << "";
        QTest::newRow("a query smuggled in") << "98765?text=pay"
                                             << ""
                                             << "";
        QTest::newRow("a plus inside") << "98765+43210"
                                       << ""
                                       << "";
        QTest::newRow("other digits") << "९८७६५४३२१०"
                                      << ""
                                      << "";
        QTest::newRow("too short") << "12"
                                   << ""
                                   << "";
        QTest::newRow("too long") << "1234567890123456"
                                  << ""
                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void phoneAddresses() {
        QFETCH(QString, phone);
        QFETCH(QString, tel);
        QFETCH(QString, chat);
        QCOMPARE(telAddress(phone).value_or(QString()), tel);
        QCOMPARE(chatAddress(QStringLiteral("https://wa.me/"), phone).value_or(QString()), chat);
    }
};

QTEST_GUILESS_MAIN(TestMatriRules)
#include "tst_matri_rules.moc"
