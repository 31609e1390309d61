// Exact decimals: parsing, text, rescaling with rounding half away from zero,
// conversion from double and ordering across scales.
#include "base/Decimal.h"

#include <QVariant>
#include <QtTest>

// Each slot ending in _data fills a table, and QtTest runs every row of it through the slot of the
// same name without the suffix, where QFETCH reads the row's columns.
class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void rescaled_data();
    void rescaled();
    void fromDouble_data();
    void fromDouble();
    void ordering_data();
    void ordering();
    void toDouble();
    void variantConversions();
};

// Each row pairs input text and the decimal point character with whether parsing must succeed and,
// when it does, the text toString gives back; failing rows leave canonical empty because it is
// never compared.
void TestDecimal::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("point");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("canonical");

    const QChar dot('.'), comma(',');
    QTest::newRow("plain") << "1234567.12345678" << dot << true << "1234567.12345678";
    QTest::newRow("negative") << "-0.5" << dot << true << "-0.5";
    QTest::newRow("plus sign") << "+12" << dot << true << "12";
    QTest::newRow("blanks around") << "  42.10 " << dot << true << "42.10";
    QTest::newRow("locale comma") << "1234,56" << comma << true << "1234.56";
    QTest::newRow("no integral part") << ".25" << dot << true << "0.25";
    QTest::newRow("zero") << "0" << dot << true << "0";
    // The two int64 rows bound the range of the unscaled 64-bit value, the same long long that the
    // Decimal(value, scale) constructor takes, so one past the maximum must fail.
    QTest::newRow("int64 max") << "9223372036854775807" << dot << true << "9223372036854775807";
    QTest::newRow("int64 min") << "-9223372036854775808" << dot << true << "-9223372036854775808";
    QTest::newRow("overflow") << "9223372036854775808" << dot << false << "";
    // With a comma as the point, a dot is accepted neither as a group separator nor as the point.
    QTest::newRow("group separator") << "1.234,56" << comma << false << "";
    QTest::newRow("dot with comma locale") << "12.5" << comma << false << "";
    QTest::newRow("two points") << "1.2.3" << dot << false << "";
    QTest::newRow("letters") << "12a" << dot << false << "";
    QTest::newRow("empty") << "" << dot << false << "";
    QTest::newRow("sign only") << "-" << dot << false << "";
}

void TestDecimal::parse()
{
    QFETCH(QString, text);
    QFETCH(QChar, point);
    QFETCH(bool, ok);
    QFETCH(QString, canonical);
    // parse returns an empty optional on failure, so d is only dereferenced when a value is
    // expected.
    const std::optional<Decimal> d = Decimal::parse(text, point);
    QCOMPARE(d.has_value(), ok);
    if (ok)
        QCOMPARE(d->toString(), canonical);
}

// Rounding is half away from zero: 2.345 to two places drops a 5, so the kept 4 becomes 5, and
// -2.345 gives -2.35, not -2.34; 1.234567895 to eight places carries 89 up to 90. A larger scale
// pads with zeros.
void TestDecimal::rescaled_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half up") << "2.345" << 2 << "2.35";
    QTest::newRow("below half") << "2.344" << 2 << "2.34";
    QTest::newRow("negative half away from zero") << "-2.345" << 2 << "-2.35";
    QTest::newRow("to integer") << "0.5" << 0 << "1";
    QTest::newRow("negative to integer") << "-0.5" << 0 << "-1";
    QTest::newRow("grow") << "1.5" << 8 << "1.50000000";
    QTest::newRow("column scale") << "1.234567895" << 8 << "1.23456790";
}

void TestDecimal::rescaled()
{
    QFETCH(QString, from);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    // parse is called with only the text, so its default point must accept the dots in these rows.
    QCOMPARE(Decimal::parse(from)->rescaled(scale).toString(), expected);
}

void TestDecimal::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    // 1.005 is 1.00499999999999989... in binary; the user typed 1.005.
    QTest::newRow("binary near half") << 1.005 << 2 << "1.01";
    // Below zero the same holds: -2.675 rounds away from zero to -2.68.
    QTest::newRow("negative") << -2.675 << 2 << "-2.68";
    QTest::newRow("price") << 12.9 << 8 << "12.90000000";
    QTest::newRow("tiny") << 0.00000001 << 8 << "0.00000001";
    QTest::newRow("integer") << 60.0 << 0 << "60";
    // Its shortest text has more digits than 64 bits carry.
    QTest::newRow("small, long shortest text") << 0.00015 << 8 << "0.00015000";
    // The product is worked out in double arithmetic, so it need not equal the literal 0.00015,
    // yet it must give the same eight-place result.
    QTest::newRow("3 x 0.00005") << 3 * 0.00005 << 8 << "0.00015000";
}

void TestDecimal::fromDouble()
{
    QFETCH(double, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    QCOMPARE(Decimal::fromDouble(value, scale).toString(), expected);
}

void TestDecimal::ordering_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    // Scales are aligned before comparing, so 1.5 and 1.50000000 are equal.
    QTest::newRow("equal across scales") << "1.5" << "1.50000000" << 0;
    QTest::newRow("fraction decides") << "1.49999999" << "1.5" << -1;
    QTest::newRow("negatives") << "-1.5" << "-1.4" << -1;
    QTest::newRow("sign around zero") << "-0.1" << "0.01" << -1;
    // Raising 9000000000000000000 to the other value's scale of 8 would not fit in 64 bits, yet
    // the order must still come out right.
    QTest::newRow("large values, different scales") << "9000000000000000000" << "1.12345678" << 1;
}

void TestDecimal::ordering()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    const Decimal x = *Decimal::parse(a), y = *Decimal::parse(b);
    const auto order = x <=> y;
    // The three-way result is folded to -1, 0 or 1 to match the table, and == is checked so
    // equality agrees with the ordering.
    QCOMPARE(order < 0 ? -1 : order > 0 ? 1 : 0, expected);
    QCOMPARE(x == y, expected == 0);
}

void TestDecimal::toDouble()
{
    // 123456712345678 at scale 8 is 1234567.12345678.
    QCOMPARE(Decimal(123456712345678LL, 8).toDouble(), 1234567.12345678);
    QCOMPARE(Decimal(-5, 1).toDouble(), -0.5);
}

void TestDecimal::variantConversions()
{
    // The screens read values generically through QVariant.
    const QVariant v = QVariant::fromValue(Decimal(-150, 2));
    // The variant's text keeps the scale (-1.50), while its comparison goes by value, so -150 at
    // scale 2 equals -15 at scale 1.
    QCOMPARE(v.toString(), QStringLiteral("-1.50"));
    QCOMPARE(v.toDouble(), -1.5);
    QVERIFY(v == QVariant::fromValue(Decimal(-15, 1)));
}

// The moc include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
