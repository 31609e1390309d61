// The Firebird layer against a real embedded database created for the run:
// Windows-1252 text in both directions, exact decimals, the other column
// types, transactions and the database's own error messages.
#include "data/Firebird.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using fb::Attachment;

namespace {
// Builds a Decimal from literal test text; the result of Decimal::parse is dereferenced without a
// check, so only pass text that is known to parse.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}
}  // namespace

// Runs the Firebird layer's tests against one database file created in a temporary directory for
// the run; the table-creating step runs once, and each test then starts from empty TXT and NUM
// tables.
class TestFirebird : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void connectionUsesWin1252();
    void textRoundTrip_data();
    void textRoundTrip();
    void textIsStoredAsWin1252Bytes();
    void connectionWithoutCharsetKeepsTheSameBytes();
    void characterOutside1252IsRefused();
    void textLongerThanColumnIsRejectedByTheDatabase();
    void textLongerThanWhatItIsComparedWith_data();
    void textLongerThanWhatItIsComparedWith();
    void decimalRoundTrip_data();
    void decimalRoundTrip();
    void decimalParameterRoundsHalfAwayFromZero_data();
    void decimalParameterRoundsHalfAwayFromZero();
    void otherTypesRoundTrip();
    void nullsRoundTrip();
    void textIntoNumericParameterIsConvertedByTheServer();
    void columnsDescribeTheResult();
    void errorsCarryTheDatabaseMessage_data();
    void errorsCarryTheDatabaseMessage();
    void wrongParameterCount();
    void executeCountsRows();
    void transactionsCommitAndRollBack();
    void otherConnectionSeesCommittedChanges();
    void forEachStopsWhenAsked();
    void disconnectEndsOpenTransactions();
    void rowHeldByAnotherAttachmentGivesUpWithMessage();
    void attachmentEndedElsewhereIsDropped();

private:
    // Holds the database file. Members are destroyed in reverse order, so m_db is destroyed before
    // this directory is removed.
    QTemporaryDir m_dir;
    QString m_path;
    // The attachment shared by every test, made by Attachment::create with default parameters.
    // connectionUsesWin1252 expects its connection character set to be WIN1252.
    Attachment m_db;
};

// Runs once, before any test. TXT mixes a WIN1252 CHAR and VARCHAR, a column N with character set
// NONE, and SHORTV varchar(5) for the over-long text cases. NUM has one column of each other type
// the layer converts.
void TestFirebird::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("layer.fdb"));
    m_db = Attachment::create(m_path);
    m_db.execute(QStringLiteral(
        "create table TXT (ID integer not null primary key, C char(12), V varchar(40),"
        " N varchar(40) character set none, SHORTV varchar(5))"));
    m_db.execute(QStringLiteral(
        "create table NUM (ID integer not null primary key, D decimal(15,8), D2 numeric(4,2),"
        " I integer, S smallint, B bigint, F double precision, DT date, TS timestamp, TM time,"
        " TB blob sub_type text, BB blob sub_type 0, BO boolean)"));
}

void TestFirebird::cleanupTestCase()
{
    m_db.disconnect();
}

// Runs before every test function and every data row, so each one can insert ID 1 without a
// duplicate key and can count rows from zero.
void TestFirebird::init()
{
    m_db.execute(QStringLiteral("delete from TXT"));
    m_db.execute(QStringLiteral("delete from NUM"));
}

void TestFirebird::connectionUsesWin1252()
{
    QCOMPARE(m_db.connectionCharset(), QStringLiteral("WIN1252"));
}

void TestFirebird::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // Text that fits Windows-1252 but is not plain ASCII.
    QTest::newRow("accents") << QStringLiteral("Ação Çã é ü ñ º ª");
    // 0x80-0x9F: the characters in which Windows-1252 differs from Latin-1.
    QTest::newRow("1252 specials") << QStringLiteral("€ “aspas” ‘x’ – — … ‰ Š Ž š ž Ÿ ƒ • ™");
    // The empty row checks that an empty string comes back empty in V and N, and as twelve blanks
    // in C.
    QTest::newRow("plain") << QStringLiteral("DIPIRONA 500MG");
    QTest::newRow("empty") << QString(QLatin1String(""));
}

void TestFirebird::textRoundTrip()
{
    QFETCH(QString, text);
    // C is char(12), so the text is cut to its first 12 characters before it is stored. For
    // example, the 17-character accents row stores only "Ação Çã é ü".
    const QString c = text.left(12);
    // The same text goes into a WIN1252 column (V) and a NONE column (N), so both conversions are
    // exercised.
    m_db.execute(QStringLiteral("insert into TXT (ID, C, V, N) values (?, ?, ?, ?)"), {1, c, text, text});
    const fb::Result r = m_db.select(QStringLiteral("select C, V, N from TXT where ID = 1"));
    QCOMPARE(r.rows.size(), 1);
    // CHAR keeps its blanks up to the width, as stored.
    QCOMPARE(r.rows[0][0].toString(), c.leftJustified(12, QLatin1Char(' ')));
    QCOMPARE(r.rows[0][1].toString(), text);
    QCOMPARE(r.rows[0][2].toString(), text);

    // The same text as a search parameter finds the row.
    const fb::Result found = m_db.select(QStringLiteral("select ID from TXT where V = ? and N = ?"), {text, text});
    QCOMPARE(found.rows.size(), 1);
}

void TestFirebird::textIsStoredAsWin1252Bytes()
{
    // Four characters, each a single byte in Windows-1252: € is 0x80, ç is 0xE7 and “ is 0x93.
    const QString text = QStringLiteral("€çÿ“");
    m_db.execute(QStringLiteral("insert into TXT (ID, V, N) values (1, ?, ?)"), {text, text});
    const fb::Result r = m_db.select(QStringLiteral(
        "select octet_length(V), ascii_val(V), ascii_val(substring(V from 2 for 1)),"
        " octet_length(N), ascii_val(N), ascii_val(substring(N from 4 for 1)) from TXT"));
    const fb::Row& row = r.rows.at(0);
    // octet_length 4 in both columns shows that each character took one byte, whether or not the
    // column names a character set.
    QCOMPARE(row[0].toInt(), 4);
    QCOMPARE(row[1].toInt(), 0x80);
    QCOMPARE(row[2].toInt(), 0xE7);
    QCOMPARE(row[3].toInt(), 4);
    QCOMPARE(row[4].toInt(), 0x80);
    // The fourth character of N is “, whose Windows-1252 byte is 0x93.
    QCOMPARE(row[5].toInt(), 0x93);
}

void TestFirebird::connectionWithoutCharsetKeepsTheSameBytes()
{
    // Some of the suite's connections name no character set: the bytes must
    // still be Windows-1252 both ways.
    fb::ConnectParams none;
    // Clearing the charset makes the connection use NONE, as the next line checks.
    none.charset.clear();
    Attachment raw;
    raw.connect(m_path, none);
    QCOMPARE(raw.connectionCharset(), QStringLiteral("NONE"));
    const QString text = QStringLiteral("Pão “€” ŒŸ");
    // Row 1 is written through the NONE connection and row 2 through the WIN1252 one. Each reader
    // must then see the same text in both rows.
    raw.execute(QStringLiteral("insert into TXT (ID, V, N) values (1, ?, ?)"), {text, text});
    m_db.execute(QStringLiteral("insert into TXT (ID, V, N) values (2, ?, ?)"), {text, text});
    for (Attachment* reader : {&raw, &m_db}) {
        const fb::Result r = reader->select(QStringLiteral("select V, N from TXT order by ID"));
        QCOMPARE(r.rows.size(), 2);
        for (const fb::Row& row : r.rows) {
            QCOMPARE(row[0].toString(), text);
            QCOMPARE(row[1].toString(), text);
        }
    }
}

void TestFirebird::characterOutside1252IsRefused()
{
    // Everything in the first string has a Windows-1252 byte; Ω does not.
    QVERIFY(fb::fitsIn1252(QStringLiteral("Ação €")));
    QVERIFY(!fb::fitsIn1252(QStringLiteral("Ω")));
    try {
        // The text mixes Ô, which fits, with Ω and ✓, which do not. The error must list only the
        // last two.
        m_db.execute(QStringLiteral("insert into TXT (ID, V) values (1, ?)"), {QStringLiteral("Ômega Ω ✓")});
        QFAIL("a character outside Windows-1252 was accepted");
    } catch (const fb::Error& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral(
                     "O texto contém caracteres que não podem ser gravados no banco de dados: ")),
                 qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("Ω")));
        QVERIFY(e.message().contains(QStringLiteral("✓")));
        QVERIFY(!e.message().contains(QStringLiteral("Ô")));
    }
    // The refused insert left no row behind.
    QCOMPARE(m_db.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toLongLong(), 0);
}

void TestFirebird::textLongerThanColumnIsRejectedByTheDatabase()
{
    try {
        // "123456" is six characters, one more than SHORTV varchar(5).
        m_db.execute(QStringLiteral("insert into TXT (ID, SHORTV) values (1, ?)"), {QStringLiteral("123456")});
        QFAIL("text longer than its column was stored");
    } catch (const fb::Error& e) {
        QVERIFY2(e.message().contains(QStringLiteral("truncation")), qPrintable(e.message()));
    }
    // Trailing blanks beyond the width are not an error for the database.
    m_db.execute(QStringLiteral("insert into TXT (ID, SHORTV) values (2, ?)"), {QStringLiteral("12345   ")});
}

void TestFirebird::textLongerThanWhatItIsComparedWith_data()
{
    // One row: ID 1, C char(12) "ABCDEFGHIJKL", SHORTV varchar(5) "12345".
    // outcome: rows found (select) or changed (update, delete, insert);
    // -1: the statement fails because the value does not fit its column.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<int>("outcome");
    const QString over = QStringLiteral("123456");
    // Expected outcomes follow the database's own rules. A CHAR comparison pads with blanks, so
    // trailing blanks still match, and an equality with a longer value simply matches nothing.
    QTest::newRow("= on char, one more") << "select ID from TXT where C = ?" << QVariantList{"ABCDEFGHIJKLM"} << 0;
    QTest::newRow("= on char, blanks past the width")
        << "select ID from TXT where C = ?" << QVariantList{"ABCDEFGHIJKL     "} << 1;
    QTest::newRow("= on varchar") << "select ID from TXT where SHORTV = ?" << QVariantList{over} << 0;
    QTest::newRow("= accented") << "select ID from TXT where SHORTV = ?" << QVariantList{"Açúcar"} << 0;
    // A number compared with varchar(5) gives no rows rather than an error.
    QTest::newRow("= number to text") << "select ID from TXT where SHORTV = ?" << QVariantList{1234567} << 0;
    QTest::newRow("<>") << "select ID from TXT where SHORTV <> ?" << QVariantList{over} << 1;
    QTest::newRow("starting with") << "select ID from TXT where SHORTV starting with ?" << QVariantList{over} << 0;
    // The trailing % characters can match nothing, so "12345%%%" still matches "12345".
    QTest::newRow("like, wildcards past the width")
        << "select ID from TXT where SHORTV like ?" << QVariantList{"12345%%%"} << 1;
    QTest::newRow("in, second fits") << "select ID from TXT where SHORTV in (?, ?)" << QVariantList{over, "12345"} << 1;
    // The ? marks inside the literal and the comments are not parameters. The two values therefore
    // bind to C and SHORTV, and "123456" on SHORTV matches nothing.
    QTest::newRow("marks in a literal and a comment")
        << "select ID from TXT where V is distinct from '?' /* ? */ and C = ? -- ?\n and SHORTV = ?"
        << QVariantList{"ABCDEFGHIJKL", over} << 0;
    QTest::newRow("update by key") << "update TXT set V = ? where SHORTV = ?" << QVariantList{"y", over} << 0;
    QTest::newRow("delete by key") << "delete from TXT where C = ?" << QVariantList{"ABCDEFGHIJKLMNOPQRSTU"} << 0;
    // The over-long value would be stored, so the statement fails (-1).
    QTest::newRow("update storing it") << "update TXT set SHORTV = ? where ID = ?" << QVariantList{over, 1} << -1;
    // The WHERE matches no row, so nothing is stored and there is no truncation error: 0 rows
    // changed.
    QTest::newRow("update storing it, key over-long too")
        << "update TXT set SHORTV = ? where C = ?" << QVariantList{over, "ABCDEFGHIJKLM"} << 0;
    QTest::newRow("insert storing it") << "insert into TXT (ID, SHORTV) values (?, ?)" << QVariantList{2, over} << -1;
    QTest::newRow("insert, blanks past the width")
        << "insert into TXT (ID, SHORTV) values (?, ?)" << QVariantList{2, "12345   "} << 1;
}

void TestFirebird::textLongerThanWhatItIsComparedWith()
{
    // The statement behaves as it would with the value written in: a
    // comparison finds nothing, storing the value is refused.
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(int, outcome);
    m_db.execute(QStringLiteral("insert into TXT (ID, C, SHORTV, V) values (1, 'ABCDEFGHIJKL', '12345', 'x')"));
    const bool isSelect = sql.startsWith(QLatin1String("select"));
    try {
        // For a select the outcome is the number of rows returned; otherwise it is the count that
        // execute returns.
        const int got = isSelect ? int(m_db.select(sql, params).rows.size()) : m_db.execute(sql, params);
        QCOMPARE(got, outcome);
    } catch (const fb::Error& e) {
        // An exception is only acceptable for rows that expect -1, and it must be the database's
        // truncation error.
        QVERIFY2(outcome == -1, qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("truncation")), qPrintable(e.message()));
    }
    // What was there is unchanged unless the statement changed it.
    const fb::Result r = m_db.select(QStringLiteral("select C, SHORTV from TXT where ID = 1"));
    // Only a delete that changed rows may remove row 1. QList::value returns an empty value for a
    // missing row, so the compare fails instead of indexing out of range.
    if (outcome > 0 && sql.startsWith(QLatin1String("delete")))
        QVERIFY(r.rows.isEmpty());
    else
        QCOMPARE(r.rows.value(0).value(1).toString(), QStringLiteral("12345"));
}

void TestFirebird::decimalRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // D is decimal(15,8): seven integer digits and eight fraction digits. The largest row is the
    // top of that range.
    QTest::newRow("price") << "1234567.12345678";
    QTest::newRow("negative") << "-1234567.12345678";
    // toString keeps all eight fraction digits, so zero comes back as "0.00000000" and not "0".
    QTest::newRow("zero") << "0.00000000";
    QTest::newRow("smallest step") << "0.00000001";
    QTest::newRow("largest of (15,8)") << "9999999.99999999";
}

void TestFirebird::decimalRoundTrip()
{
    QFETCH(QString, value);
    const Decimal d = *Decimal::parse(value);
    m_db.execute(QStringLiteral("insert into NUM (ID, D) values (1, ?)"), {QVariant::fromValue(d)});
    const QVariant back = m_db.select(QStringLiteral("select D from NUM")).rows[0][0];
    // The column must come back as a Decimal, not a double, or the exact digits would not survive.
    QCOMPARE(back.typeId(), qMetaTypeId<Decimal>());
    QCOMPARE(back.value<Decimal>().toString(), value);
    // Found again by equality: the value travelled exactly.
    QCOMPARE(m_db.select(QStringLiteral("select count(*) from NUM where D = ?"), {QVariant::fromValue(d)})
                 .rows[0][0].toLongLong(),
             1);
}

void TestFirebird::decimalParameterRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    // D has scale 8, so the ninth digit is rounded away from zero. For example, 1.23456789|5
    // becomes 1.23456790, and the negative value becomes -1.23456790.
    QTest::newRow("decimal, more digits") << QVariant::fromValue(dec("1.234567895")) << "1.23456790";
    QTest::newRow("negative decimal") << QVariant::fromValue(dec("-1.234567895")) << "-1.23456790";
    // The double 0.1 is stored as 0.10000000, not as its binary expansion.
    QTest::newRow("double") << QVariant(0.1) << "0.10000000";
    // Integers gain eight zero fraction digits.
    QTest::newRow("integer") << QVariant(60) << "60.00000000";
    QTest::newRow("int64") << QVariant(qint64(1234567)) << "1234567.00000000";
}

void TestFirebird::decimalParameterRoundsHalfAwayFromZero()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    m_db.execute(QStringLiteral("insert into NUM (ID, D) values (1, ?)"), {value});
    QCOMPARE(m_db.select(QStringLiteral("select D from NUM")).rows[0][0].value<Decimal>().toString(), stored);
}

void TestFirebird::otherTypesRoundTrip()
{
    // 29 February checks a leap day. The timestamp carries 123 milliseconds.
    const QDate date(2024, 2, 29);
    const QDateTime stamp(QDate(1999, 12, 31), QTime(23, 59, 58, 123));
    const QTime time(7, 8, 9);
    // The 16-character text repeated 3000 times gives 48000 characters in the text blob.
    const QString longText = QStringLiteral("Ficha técnica € ").repeated(3000);  // several segments
    // 70000 bytes filled with the byte pattern i*7.
    QByteArray binary(70000, Qt::Uninitialized);
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);

    m_db.execute(QStringLiteral("insert into NUM (ID, D2, I, S, B, F, DT, TS, TM, TB, BB, BO)"
                                " values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QVariant::fromValue(dec("-12.34")), -2147483647, -32768,
                  qint64(9007199254740993LL), 0.1 + 0.2, date, stamp, time, longText, binary, true});
    const fb::Row row = m_db.select(QStringLiteral("select D2, I, S, B, F, DT, TS, TM, TB, BB, BO from NUM"))
                            .rows.at(0);
    // -12.34 read back from numeric(4,2) equals Decimal(-1234, 2).
    QCOMPARE(row[0].value<Decimal>(), Decimal(-1234, 2));
    // An integer column yields an Int variant and a bigint column yields a LongLong variant.
    QCOMPARE(row[1].typeId(), int(QMetaType::Int));
    QCOMPARE(row[1].toInt(), -2147483647);
    QCOMPARE(row[2].toInt(), -32768);
    QCOMPARE(row[3].typeId(), int(QMetaType::LongLong));
    QCOMPARE(row[3].toLongLong(), 9007199254740993LL);
    QCOMPARE(row[4].toDouble(), 0.1 + 0.2);
    QCOMPARE(row[5].toDate(), date);
    QCOMPARE(row[6].toDateTime(), stamp);
    QCOMPARE(row[7].toTime(), time);
    // The text blob comes back as a QString and the sub_type 0 blob as a QByteArray, each whole.
    QCOMPARE(row[8].typeId(), int(QMetaType::QString));
    QCOMPARE(row[8].toString(), longText);
    QCOMPARE(row[9].typeId(), int(QMetaType::QByteArray));
    QCOMPARE(row[9].toByteArray(), binary);
    QCOMPARE(row[10].toBool(), true);

    // A date given to a timestamp parameter means its midnight.
    m_db.execute(QStringLiteral("update NUM set TS = ? where ID = 1"), {date});
    QCOMPARE(m_db.select(QStringLiteral("select TS from NUM")).rows[0][0].toDateTime(), QDateTime(date, QTime(0, 0)));
}

void TestFirebird::nullsRoundTrip()
{
    // Each invalid QVariant is sent as NULL.
    m_db.execute(QStringLiteral("insert into NUM (ID, D, DT, TB, BB) values (1, ?, ?, ?, ?)"),
                 {QVariant(), QVariant(), QVariant(), QVariant()});
    const fb::Row row = m_db.select(QStringLiteral("select D, DT, TB, BB, I from NUM")).rows.at(0);
    for (const QVariant& v : row)
        QVERIFY(!v.isValid());
    // A NULL parameter makes "? is null" true for the one row, giving a count of 1.
    QCOMPARE(m_db.select(QStringLiteral("select count(*) from NUM where ? is null"), {QVariant()}).rows[0][0].toInt(), 1);
}

void TestFirebird::textIntoNumericParameterIsConvertedByTheServer()
{
    // Every value is a string, including those for integer, decimal and date columns. The server
    // does the conversion.
    m_db.execute(QStringLiteral("insert into NUM (ID, D, I, DT) values (?, ?, ?, ?)"),
                 {QStringLiteral("7"), QStringLiteral("12.5"), QStringLiteral("42"), QStringLiteral("2023-05-01")});
    const fb::Row row = m_db.select(QStringLiteral("select ID, D, I, DT from NUM")).rows.at(0);
    QCOMPARE(row[0].toInt(), 7);
    // "12.5" is stored at D's scale, so it reads back with eight fraction digits.
    QCOMPARE(row[1].value<Decimal>().toString(), QStringLiteral("12.50000000"));
    QCOMPARE(row[2].toInt(), 42);
    QCOMPARE(row[3].toDate(), QDate(2023, 5, 1));
}

void TestFirebird::columnsDescribeTheResult()
{
    // Both tables are empty, so the cross join returns no rows but its columns are still
    // described.
    const fb::Result r = m_db.select(QStringLiteral("select TXT.ID, C, V as VALOR, D, D2, B, F, TS, TB, BB from TXT, NUM"));
    QVERIFY(r.rows.isEmpty());
    QCOMPARE(r.columns.size(), 10);
    // indexOf ignores case and uses the alias: "valor" finds VALOR at index 2, and the underlying
    // name V is not found.
    QCOMPARE(r.indexOf(QStringLiteral("valor")), 2);
    QCOMPARE(r.indexOf(QStringLiteral("V")), -1);
    QCOMPARE(r.columns[1].type, fb::ColumnType::Text);
    // length is the declared width: 12 for char(12) and 40 for varchar(40).
    QCOMPARE(r.columns[1].length, 12);
    QCOMPARE(r.columns[1].relation, QStringLiteral("TXT"));
    QCOMPARE(r.columns[2].length, 40);
    QCOMPARE(r.columns[3].type, fb::ColumnType::Decimal);
    // scale is the number of fraction digits: 8 for D and 2 for D2.
    QCOMPARE(r.columns[3].scale, 8);
    QCOMPARE(r.columns[4].type, fb::ColumnType::Decimal);
    QCOMPARE(r.columns[4].scale, 2);
    QCOMPARE(r.columns[5].type, fb::ColumnType::BigInt);
    QCOMPARE(r.columns[6].type, fb::ColumnType::Double);
    QCOMPARE(r.columns[7].type, fb::ColumnType::Timestamp);
    QCOMPARE(r.columns[8].type, fb::ColumnType::TextBlob);
    QCOMPARE(r.columns[9].type, fb::ColumnType::Blob);
    // ID is declared not null; C is not.
    QVERIFY(!r.columns[0].nullable);
    QVERIFY(r.columns[1].nullable);
}

void TestFirebird::errorsCarryTheDatabaseMessage_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("missing table") << "select * from TABELA_AUSENTE" << "TABELA_AUSENTE";
    QTest::newRow("missing column") << "select COLUNA_AUSENTE from TXT" << "COLUNA_AUSENTE";
    QTest::newRow("syntax") << "selec 1 from rdb$database" << "Token unknown";
    // This duplicates the ID 1 that errorsCarryTheDatabaseMessage inserts first.
    QTest::newRow("duplicate key") << "insert into TXT (ID) values (1)" << "PRIMARY";
}

void TestFirebird::errorsCarryTheDatabaseMessage()
{
    QFETCH(QString, sql);
    QFETCH(QString, mentions);
    m_db.execute(QStringLiteral("insert into TXT (ID) values (1)"));
    try {
        m_db.execute(sql);
        QFAIL("no error");
    } catch (const fb::Error& e) {
        // The message must mention the object or token at fault. The error also carries the class
        // name EDatabaseError, a non-zero GDS code and a negative SQL code.
        QVERIFY2(e.message().contains(mentions, Qt::CaseInsensitive), qPrintable(e.message()));
        QCOMPARE(e.className(), QStringLiteral("EDatabaseError"));
        QVERIFY(e.gdsCode() != 0);
        QVERIFY(e.sqlCode() < 0);
    }
}

void TestFirebird::wrongParameterCount()
{
    // One marker with no value, then a value with no marker: both are refused with fb::Error.
    QVERIFY_THROWS_EXCEPTION(fb::Error, m_db.select(QStringLiteral("select * from TXT where ID = ?")));
    QVERIFY_THROWS_EXCEPTION(fb::Error, m_db.select(QStringLiteral("select * from TXT"), {1}));
}

void TestFirebird::executeCountsRows()
{
    // Each insert reports one row.
    for (int id = 1; id <= 3; ++id)
        QCOMPARE(m_db.execute(QStringLiteral("insert into TXT (ID, V) values (?, ?)"), {id, QStringLiteral("a")}), 1);
    // IDs 2 and 3 match ">= 2", so 2 rows are updated; ID 99 matches none.
    QCOMPARE(m_db.execute(QStringLiteral("update TXT set V = ? where ID >= ?"), {QStringLiteral("b"), 2}), 2);
    QCOMPARE(m_db.execute(QStringLiteral("update TXT set V = ? where ID = ?"), {QStringLiteral("b"), 99}), 0);
    QCOMPARE(m_db.execute(QStringLiteral("delete from TXT")), 3);
}

void TestFirebird::transactionsCommitAndRollBack()
{
    {
        fb::Transaction t = m_db.begin();
        t.execute(QStringLiteral("insert into TXT (ID) values (1)"));
        // The transaction sees its own uncommitted insert.
        QCOMPARE(t.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toInt(), 1);
        t.rollback();
        // After rollback the transaction is no longer active.
        QVERIFY(!t.isActive());
    }
    {
        // Leaving this scope without commit must roll back, or ID 2 would be among the final rows.
        fb::Transaction t = m_db.begin();
        t.execute(QStringLiteral("insert into TXT (ID) values (2)"));
        // destroyed without commit: rolled back
    }
    {
        fb::Transaction t = m_db.begin();
        t.execute(QStringLiteral("insert into TXT (ID) values (3)"));
        t.commit();
        // A committed transaction refuses further statements.
        QVERIFY_THROWS_EXCEPTION(fb::Error, t.execute(QStringLiteral("delete from TXT")));
    }
    const fb::Result r = m_db.select(QStringLiteral("select ID from TXT"));
    // Only ID 3, the committed insert, remains.
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0][0].toInt(), 3);
}

void TestFirebird::otherConnectionSeesCommittedChanges()
{
    Attachment other;
    other.connect(m_path);
    // The reader's transaction is opened before the insert.
    fb::Transaction reader = other.begin();
    QCOMPARE(reader.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toInt(), 0);
    // m_db.execute runs outside any Transaction here. The reader can only see this row if it has
    // been committed by the time execute returns.
    m_db.execute(QStringLiteral("insert into TXT (ID, V) values (1, ?)"), {QStringLiteral("visível")});
    // Read committed: the same open transaction now sees the new row.
    const fb::Result r = reader.select(QStringLiteral("select V from TXT"));
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0][0].toString(), QStringLiteral("visível"));
    reader.commit();
}

void TestFirebird::forEachStopsWhenAsked()
{
    for (int id = 1; id <= 5; ++id)
        m_db.execute(QStringLiteral("insert into TXT (ID) values (?)"), {id});
    fb::Transaction t = m_db.begin();
    QList<int> seen;
    // The callback returns whether to go on. With IDs 2 to 5 selected, seen reaches sizes 1, 2 and
    // 3. The third call returns false, so the walk stops after ID 4.
    t.forEach(QStringLiteral("select ID from TXT where ID > ? order by ID"), {1},
              [&](const QVector<fb::Column>& columns, const fb::Row& row) {
                  // If the column were not named ID, the walk would stop with nothing seen and the
                  // compare would fail.
                  if (columns.at(0).name != QLatin1String("ID"))
                      return false;
                  seen << row[0].toInt();
                  return seen.size() < 3;
              });
    QCOMPARE(seen, (QList<int>{2, 3, 4}));
    // The statement is usable again after the early stop.
    QCOMPARE(t.select(QStringLiteral("select ID from TXT where ID > ? order by ID"), {1}).rows.size(), 4);
}

void TestFirebird::disconnectEndsOpenTransactions()
{
    Attachment other;
    other.connect(m_path);
    fb::Transaction t = other.begin();
    t.execute(QStringLiteral("insert into TXT (ID) values (1)"));
    // Disconnecting while t is still open must end t and leave its insert uncommitted.
    other.disconnect();
    QVERIFY(!t.isActive());
    QVERIFY_THROWS_EXCEPTION(fb::Error, t.execute(QStringLiteral("insert into TXT (ID) values (2)")));
    // The uncommitted insert is not visible to m_db.
    QCOMPARE(m_db.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toInt(), 0);
}

void TestFirebird::rowHeldByAnotherAttachmentGivesUpWithMessage()
{
    // Another workstation changed the row and has not committed: a change
    // here waits a few seconds for it, then says why it cannot go on.
    m_db.execute(QStringLiteral("insert into TXT (ID, V) values (1, 'livre')"));
    Attachment other;
    other.connect(m_path);
    fb::Transaction holder = other.begin();
    // holder changes the row and keeps its transaction open, so the row stays held.
    QCOMPARE(holder.execute(QStringLiteral("update TXT set V = ? where ID = 1"), {QStringLiteral("outra")}), 1);

    QElapsedTimer clock;
    clock.start();
    try {
        // This waits for the lock. Once the timeout runs out, it throws the fixed
        // kRecordLockedMessage, and recordLocked() is true.
        m_db.execute(QStringLiteral("update TXT set V = ? where ID = 1"), {QStringLiteral("minha")});
        QFAIL("the change went through a row held elsewhere");
    } catch (const fb::Error& e) {
        QCOMPARE(e.message(), fb::kRecordLockedMessage);
        QVERIFY(e.recordLocked());
    }
    // The wait must last about kLockTimeoutSeconds. One second is allowed short for timer
    // granularity, and up to ten seconds longer.
    QVERIFY2(clock.elapsed() >= (fb::kLockTimeoutSeconds - 1) * 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < (fb::kLockTimeoutSeconds + 10) * 1000, qPrintable(QString::number(clock.elapsed())));

    // Once the other lets go, the same change goes through.
    holder.rollback();
    QCOMPARE(m_db.execute(QStringLiteral("update TXT set V = ? where ID = 1"), {QStringLiteral("minha")}), 1);
    QCOMPARE(m_db.select(QStringLiteral("select V from TXT where ID = 1")).rows[0][0].toString(), QStringLiteral("minha"));
}

void TestFirebird::attachmentEndedElsewhereIsDropped()
{
    // An administrator ends our attachment while a change is pending; the
    // rollback of that transaction then fails, here inside a move assignment.
    Attachment victim;
    victim.connect(m_path);
    // current_connection gives the attachment's id, which m_db then uses to end it through
    // mon$attachments.
    const QVariant id = victim.select(QStringLiteral("select current_connection from rdb$database")).rows[0][0];
    QCOMPARE(victim.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toInt(), 0);  // a cached statement
    fb::Transaction pending = victim.begin();
    pending.execute(QStringLiteral("insert into TXT (ID, V) values (1, 'pendente')"));

    // Deleting the monitoring row ends victim's attachment from m_db, while pending still holds an
    // uncommitted insert.
    m_db.execute(QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"), {id});

    // The move assignment must drop the old transaction even though its rollback cannot reach the
    // ended attachment. No exception may escape, and victim must then report itself disconnected.
    pending = m_db.begin();
    QVERIFY(!victim.isConnected());
    // The insert through the ended attachment was never committed.
    QCOMPARE(pending.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toInt(), 0);
    pending.commit();

    // A call on the dropped attachment says so; connecting again works.
    QVERIFY_THROWS_EXCEPTION(fb::Error, victim.select(QStringLiteral("select count(*) from TXT")));
    // Connecting again works on the same Attachment object after it was dropped.
    victim.connect(m_path);
    QCOMPARE(victim.select(QStringLiteral("select count(*) from TXT")).rows[0][0].toInt(), 0);
}

// Builds a main function with a non-GUI application object that runs every private slot above.
QTEST_GUILESS_MAIN(TestFirebird)
#include "tst_firebird.moc"
