// Reading typed numbers and dates by the one rule every control and every
// working copy share: the locale's separators, groups only where they are
// correct, and refusal of whatever could be read two ways.
#include "base/Decimal.h"
#include "base/ValueText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QtTest>

namespace {

// The value as the table writes it: Decimal with its scale, "NULL", or
// "!" and the message of a refusal.
QString describe(const ValueReading& r)
{
    // A refusal is reported before the value is looked at, so a failed reading never prints as
    // NULL; the message follows the '!' unchanged, which is how the refusal rows below spell their
    // expected result.
    if (!r.ok())
        return QLatin1Char('!') + r.error;
    const QVariant& v = r.value;
    // An invalid QVariant is what a blank or empty entry gives back: the rows with "   " and ""
    // both expect NULL rather than a refusal.
    if (!v.isValid())
        return QStringLiteral("NULL");
    // Decimal is a user type, so it is matched by its QMetaType before the switch on built-in type
    // ids; its text keeps the full scale, so "1,5" read at scale 2 is described as 1.50.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return QStringLiteral("decimal ") + v.value<Decimal>().toString();
    switch (v.typeId()) {
    case QMetaType::Int:
        return QStringLiteral("int ") + QString::number(v.toInt());
    case QMetaType::Double:
        // Seventeen significant digits are enough to tell any two different doubles apart, so a
        // reading that came out slightly off fails the comparison instead of being rounded into
        // the expected text.
        return QStringLiteral("double ") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QStringLiteral("date ") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Milliseconds are always printed, so a timestamp typed without seconds still shows its
        // zeros: "13:05" is described as 13:05:00.000.
        return QStringLiteral("timestamp ") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    default:
        // Any other type is prefixed with '?', so a reading of an unexpected type can never match
        // an expected row.
        return QStringLiteral("? ") + v.toString();
    }
}

}  // namespace

// Each reads row calls ReadValueText once with its own locale, kind and limits; the second pair of
// slots checks that the date format shown by an editor reads back to the same day.
class TestValueText : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void dateEditFormatIsReadBack_data();
    void dateEditFormatIsReadBack();
};

void TestValueText::reads_data()
{
    // Precision and scale go with the kind as the field's limits; the last column is the result as
    // describe writes it.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<ValueKind>("kind");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");

    const QString br = QStringLiteral("pt_BR");
    const QString us = QStringLiteral("en_US");
    const QString c = QStringLiteral("C");
    const ValueKind D = ValueKind::Decimal;
    // These build the exact refusal texts, quoting the input as typed, so each row checks the
    // wording of the message as well as the refusal itself.
    auto notNumber = [](const char* t) { return QStringLiteral("!'%1' não é um valor numérico válido").arg(QString::fromUtf8(t)); };
    auto notInteger = [](const char* t) { return QStringLiteral("!'%1' não é um valor inteiro válido").arg(QString::fromUtf8(t)); };
    // The range message quotes the whole typed text, groups included, e.g. '10.000.000,5' rather
    // than the number it would have been.
    auto range = [](const char* t) { return QStringLiteral("!O valor %1 está fora da faixa permitida para o campo.").arg(QString::fromUtf8(t)); };

    // Decimals in Brazil: ',' is the decimal separator, '.' groups.
    QTest::newRow("br comma") << br << D << 15 << 2 << "1,5" << "decimal 1.50";
    // One group followed by the comma is accepted; it is "1.500" with no decimal part that cannot
    // be told from one and a half.
    QTest::newRow("br grouped") << br << D << 15 << 2 << "1.234,56" << "decimal 1234.56";
    QTest::newRow("br two groups") << br << D << 15 << 2 << "1.234.567,8" << "decimal 1234567.80";
    QTest::newRow("br two groups, whole") << br << D << 15 << 2 << "1.234.567" << "decimal 1234567.00";
    QTest::newRow("br plain") << br << D << 15 << 2 << " 7 " << "decimal 7.00";
    QTest::newRow("br leading comma") << br << D << 15 << 2 << ",5" << "decimal 0.50";
    QTest::newRow("br plus sign") << br << D << 15 << 2 << "+3,5" << "decimal 3.50";
    // -0,005 at scale 2 lies exactly halfway between -0.00 and -0.01; rounding half away from zero
    // gives -0.01.
    QTest::newRow("br rounds half away from zero") << br << D << 15 << 2 << "-0,005" << "decimal -0.01";
    QTest::newRow("br many places rounded") << br << D << 15 << 8 << "0,1234567851234567891234"
                                            << "decimal 0.12345679";
    // Precision 15 with scale 8 leaves seven whole digits, so 9999999,99999999 is the largest
    // value that fits and 10.000.000,5, with eight whole digits, is out of range.
    QTest::newRow("br fills the precision") << br << D << 15 << 8 << "9999999,99999999" << "decimal 9999999.99999999";
    QTest::newRow("br beyond the precision") << br << D << 15 << 8 << "10.000.000,5" << range("10.000.000,5");
    // This row gives no precision; the twenty-digit value is refused as out of range all the same.
    QTest::newRow("br beyond any decimal") << br << D << 0 << 2 << "99999999999999999999" << range("99999999999999999999");
    // What could be read two ways, or a mistake, is refused: never 15 or 1500.
    QTest::newRow("br point alone") << br << D << 15 << 2 << "1.5" << notNumber("1.5");
    // In pt_BR "1.500" could mean one and a half or fifteen hundred, so a single group with no
    // decimal part is refused, while two groups as in "1.234.567" are accepted.
    QTest::newRow("br one group alone") << br << D << 15 << 2 << "1.500" << notNumber("1.500");
    // A group after the first must have exactly three digits; the next row shows the first group
    // may not have more than three either.
    QTest::newRow("br short group") << br << D << 15 << 2 << "12.34,5" << notNumber("12.34,5");
    QTest::newRow("br long first group") << br << D << 15 << 2 << "1234.567,5" << notNumber("1234.567,5");
    QTest::newRow("br group in the fraction") << br << D << 15 << 2 << "1,234.5" << notNumber("1,234.5");
    QTest::newRow("br two commas") << br << D << 15 << 2 << "1,2,3" << notNumber("1,2,3");
    QTest::newRow("br exponent") << br << D << 15 << 2 << "1e3" << notNumber("1e3");
    QTest::newRow("br letters") << br << D << 15 << 2 << "abc" << notNumber("abc");
    QTest::newRow("br sign alone") << br << D << 15 << 2 << "-" << notNumber("-");
    QTest::newRow("br comma alone") << br << D << 15 << 2 << "," << notNumber(",");
    QTest::newRow("br blank is null") << br << D << 15 << 2 << "   " << "NULL";
    QTest::newRow("br empty is null") << br << D << 15 << 2 << "" << "NULL";

    // Double follows the same separator rules as Decimal, so "1.5" is refused here too.
    QTest::newRow("br double") << br << ValueKind::Double << 0 << 0 << "2,5" << "double 2.5";
    QTest::newRow("br double grouped") << br << ValueKind::Double << 0 << 0 << "1.234,5" << "double 1234.5";
    QTest::newRow("br double point") << br << ValueKind::Double << 0 << 0 << "1.5" << notNumber("1.5");

    QTest::newRow("br integer") << br << ValueKind::Integer << 0 << 0 << "-42" << "int -42";
    QTest::newRow("br integer grouped") << br << ValueKind::Integer << 0 << 0 << "1.234.567" << "int 1234567";
    // An integer refuses any decimal part, even one written with the locale's comma, and has its
    // own message.
    QTest::newRow("br integer with places") << br << ValueKind::Integer << 0 << 0 << "2,5" << notInteger("2,5");
    QTest::newRow("br integer one group") << br << ValueKind::Integer << 0 << 0 << "1.000" << notInteger("1.000");
    // 3000000000 is above 2147483647, the largest 32-bit int, so it is refused as out of range
    // rather than wrapped.
    QTest::newRow("br integer beyond 32 bits") << br << ValueKind::Integer << 0 << 0 << "3000000000"
                                               << range("3000000000");

    // The same rule with the other convention.
    QTest::newRow("us point") << us << D << 15 << 2 << "1.5" << "decimal 1.50";
    QTest::newRow("us grouped") << us << D << 15 << 2 << "1,234.5" << "decimal 1234.50";
    // In en_US the roles swap: ',' groups, so "1,5" is a short group and "1,500" is the ambiguous
    // single group, and both are refused.
    QTest::newRow("us comma alone") << us << D << 15 << 2 << "1,5" << notNumber("1,5");
    QTest::newRow("us one group alone") << us << D << 15 << 2 << "1,500" << notNumber("1,500");
    QTest::newRow("C point") << c << D << 15 << 2 << "12.5" << "decimal 12.50";

    // Dates: the locale's order; two-digit years 00-49 this century.
    const ValueKind Dt = ValueKind::Date;
    QTest::newRow("br date") << br << Dt << 0 << 0 << "05/03/2026" << "date 2026-03-05";
    // A two-digit year is read in this century when below 50 and in the last one from 50 up, as
    // the next two rows show at the boundary.
    QTest::newRow("br short date") << br << Dt << 0 << 0 << "5/3/26" << "date 2026-03-05";
    QTest::newRow("br year 49") << br << Dt << 0 << 0 << "05/03/49" << "date 2049-03-05";
    QTest::newRow("br year 50") << br << Dt << 0 << 0 << "05/03/50" << "date 1950-03-05";
    // Dots between the parts and the year-first ISO form are accepted as well as the locale's own
    // slashes.
    QTest::newRow("br dotted") << br << Dt << 0 << 0 << "05.03.2026" << "date 2026-03-05";
    QTest::newRow("br iso") << br << Dt << 0 << 0 << "2026-03-05" << "date 2026-03-05";
    // A day that does not exist in its month is refused instead of rolling over into the next
    // month.
    QTest::newRow("br no such day") << br << Dt << 0 << 0 << "31/02/2026" << "!'31/02/2026' não é uma data válida";
    QTest::newRow("br two parts") << br << Dt << 0 << 0 << "05/03" << "!'05/03' não é uma data válida";
    // A three-digit year is refused rather than taken as it stands.
    QTest::newRow("br three-digit year") << br << Dt << 0 << 0 << "05/03/202" << "!'05/03/202' não é uma data válida";
    // en_US puts the month first, so "3/5/2026" is the same day as the pt_BR row "05/03/2026".
    QTest::newRow("us date") << us << Dt << 0 << 0 << "3/5/2026" << "date 2026-03-05";

    const ValueKind Ts = ValueKind::Timestamp;
    QTest::newRow("br timestamp") << br << Ts << 0 << 0 << "05/03/2026 13:05:09" << "timestamp 2026-03-05 13:05:09.000";
    QTest::newRow("br timestamp minutes") << br << Ts << 0 << 0 << "05/03/2026 13:05" << "timestamp 2026-03-05 13:05:00.000";
    // A timestamp may be typed as a date alone, and its time is then midnight.
    QTest::newRow("br timestamp date only") << br << Ts << 0 << 0 << "05/03/2026" << "timestamp 2026-03-05 00:00:00.000";
    QTest::newRow("br timestamp iso") << br << Ts << 0 << 0 << "2026-03-05T07:08:09.250"
                                      << "timestamp 2026-03-05 07:08:09.250";
    // Hour 25 is refused with the date-and-time message, not the date one.
    QTest::newRow("br no such hour") << br << Ts << 0 << 0 << "05/03/2026 25:00"
                                     << "!'05/03/2026 25:00' não é uma data e hora válida";
}

void TestValueText::reads()
{
    QFETCH(QString, locale);
    QFETCH(ValueKind, kind);
    QFETCH(int, precision);
    QFETCH(int, scale);
    QFETCH(QString, text);
    QFETCH(QString, read);
    // The brace list fills the kind, precision and scale in that order.
    QCOMPARE(describe(ReadValueText(text, {kind, precision, scale}, QLocale(locale))), read);
}

// Rows pair a locale with the text a date editor shows for the same day, which must read back
// unchanged.
void TestValueText::dateEditFormatIsReadBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");

    QTest::newRow("pt_BR") << "pt_BR" << "05/03/2026";
    QTest::newRow("en_US") << "en_US" << "3/5/2026";
    // For C the row expects DateEditFormat to give a numeric day/month/year text, which the reader
    // then accepts.
    QTest::newRow("C, whose own format names the month") << "C" << "05/03/2026";
}

void TestValueText::dateEditFormatIsReadBack()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    const QLocale l(locale);
    const QDate day(2026, 3, 5);
    QCOMPARE(day.toString(DateEditFormat(l)), shown);
    // A shown date that is left untouched must read back to the day it came from, or an unchanged
    // editor would alter or refuse its value.
    QCOMPARE(ReadValueText(shown, {ValueKind::Date}, l).value.toDate(), day);
}

QTEST_GUILESS_MAIN(TestValueText)
#include "tst_valuetext.moc"
