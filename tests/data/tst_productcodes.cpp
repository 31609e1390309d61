/*
 * Checks the product code helpers. ParseHighestProductCode splits the highest stored code into an
 * optional prefix and a number, and NextProductCode formats that number plus one with the same
 * prefix. FormatProductCode pads a number to width, and CommaToPoint swaps commas. A failed parse
 * sets ok to false, and NextProductCode then yields an empty string, so a parse result can be
 * passed straight through.
 */
#include "data/ProductCodes.h"

#include <QTest>

class TestProductCodes : public QObject {
    Q_OBJECT
private slots:
    void nextCode_data();
    void nextCode();
    void noNextCode_data();
    void noNextCode();
    void format_data();
    void format();
    void commaToPoint_data();
    void commaToPoint();
};

// A code made only of digits has no prefix. Otherwise its first two characters, whatever they are,
// form the prefix and the rest must be digits. Trailing blanks from a fixed-width column are
// ignored, and an integer value is read as a plain code.
void TestProductCodes::nextCode_data()
{
    QTest::addColumn<QVariant>("highest");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("next");

    QTest::newRow("plain") << QVariant("000123") << qint64(123) << "" << "000124";
    QTest::newRow("prefixed") << QVariant("AB0123") << qint64(123) << "AB" << "AB0124";
    // Plain codes pad to 6 digits and prefixed ones to 4. A wider number is written in full, so
    // AB9999 plus one gives AB10000.
    QTest::newRow("carry widens nothing below 6") << QVariant("009999") << qint64(9999) << "" << "010000";
    QTest::newRow("prefixed past 4 digits") << QVariant("AB9999") << qint64(9999) << "AB" << "AB10000";
    QTest::newRow("past 6 digits") << QVariant("999999") << qint64(999999) << "" << "1000000";
    QTest::newRow("short plain code") << QVariant("7") << qint64(7) << "" << "000008";
    QTest::newRow("prefix of any two characters") << QVariant("A-12") << qint64(12) << "A-" << "A-0013";
    QTest::newRow("digit and letter prefix") << QVariant("1X5") << qint64(5) << "1X" << "1X0006";
    QTest::newRow("padding of a fixed-width column")
        << QVariant("000123              ") << qint64(123) << "" << "000124";
    // The number is 64-bit. 18 digits still parse, while the 19 nines in noNextCode, beyond
    // qint64, are rejected.
    QTest::newRow("more than 32 bits")
        << QVariant("99999999999") << qint64(99999999999) << "" << "100000000000";
    QTest::newRow("18 digits") << QVariant("AB999999999999999999") << qint64(999999999999999999)
                               << "AB" << "AB1000000000000000000";
    QTest::newRow("integer value") << QVariant(41) << qint64(41) << "" << "000042";
}

void TestProductCodes::nextCode()
{
    QFETCH(QVariant, highest);
    QFETCH(qint64, number);
    QFETCH(QString, prefix);
    QFETCH(QString, next);

    const HighestCode code = ParseHighestProductCode(highest);
    QVERIFY(code.ok);
    QCOMPARE(code.number, number);
    QCOMPARE(code.prefix, prefix);
    QCOMPARE(NextProductCode(code), next);
}

void TestProductCodes::noNextCode_data()
{
    QTest::addColumn<QVariant>("highest");
    // Each of these fails to parse: no value, no digits after the prefix, anything but digits
    // after it, or a number too large.
    QTest::newRow("empty table (NULL)") << QVariant();
    QTest::newRow("typed NULL") << QVariant(QMetaType::fromType<QString>());
    QTest::newRow("empty text") << QVariant("");
    QTest::newRow("letters") << QVariant("ABC");
    QTest::newRow("prefix only") << QVariant("AB");
    QTest::newRow("letters after the number") << QVariant("12AB");
    QTest::newRow("blank inside") << QVariant("AB 12");
    QTest::newRow("leading blanks") << QVariant("  12AB");
    QTest::newRow("signed number after prefix") << QVariant("AB-12");
    QTest::newRow("decimal point") << QVariant("AB12.5");
    QTest::newRow("19 digits") << QVariant("9999999999999999999");
}

void TestProductCodes::noNextCode()
{
    QFETCH(QVariant, highest);
    const HighestCode code = ParseHighestProductCode(highest);
    QVERIFY(!code.ok);
    QCOMPARE(NextProductCode(code), QString());
}

void TestProductCodes::format_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("code");
    QTest::newRow("first code") << qint64(1) << "" << "000001";
    QTest::newRow("first prefixed code") << qint64(1) << "XY" << "XY0001";
    // The width is only a minimum, so seven digits stay seven.
    QTest::newRow("not cut") << qint64(1234567) << "" << "1234567";
}

void TestProductCodes::format()
{
    QFETCH(qint64, n);
    QFETCH(QString, prefix);
    QFETCH(QString, code);
    QCOMPARE(FormatProductCode(n, prefix), code);
}

void TestProductCodes::commaToPoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Every comma becomes a point and nothing else changes, so grouping points remain and
    // "1.234,56" ends up with two points.
    QTest::newRow("grouped") << "1.234,56" << "1.234.56";
    QTest::newRow("every comma") << ",1,,2," << ".1..2.";
    QTest::newRow("none") << "12.5" << "12.5";
    QTest::newRow("empty") << "" << "";
}

void TestProductCodes::commaToPoint()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CommaToPoint(text), expected);
}

QTEST_GUILESS_MAIN(TestProductCodes)
#include "tst_productcodes.moc"
