// The working copy against a real embedded database: loading, navigation,
// searching, editing with its events, the change log and how apply writes it
// back (key-only versus all-columns, error limits), refresh and display texts.
#include "data/ClientDataset.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// Only for literal texts that parse: the result of Decimal::parse is dereferenced without a check.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromUtf8(text));
}

// The select ends in "order by" with no column, so each caller appends one; the navigation test
// instead cuts it at " order by" to add a where clause.
const QString kSelect = QStringLiteral(
    "select CODIGO, NOME, PRECO, QTD, VALIDADE, CRIADO, FICHA, SIGLA from PROD order by ");

// The definitions follow the PROD table: CODIGO is the key and required, PRECO has precision 15
// and scale 8 like decimal(15,8), and PRECO and QTD carry display formats.
QVector<FieldDef> prodDefs()
{
    FieldDef codigo{QStringLiteral("CODIGO"), FieldType::Text, 20};
    codigo.key = codigo.required = true;
    FieldDef nome{QStringLiteral("NOME"), FieldType::Text, 30};
    FieldDef preco{QStringLiteral("PRECO"), FieldType::Decimal, 0, 15, 8};
    preco.displayFormat = QStringLiteral("#,###,##0.00");
    FieldDef qtd{QStringLiteral("QTD"), FieldType::Double};
    qtd.displayFormat = QStringLiteral("#,###,##0");
    // The order must match the select's columns, since value(int) and valueAt index by position;
    // valueAt(r, 1) is NOME.
    return {codigo,
            nome,
            preco,
            qtd,
            FieldDef{QStringLiteral("VALIDADE"), FieldType::Date},
            FieldDef{QStringLiteral("CRIADO"), FieldType::Timestamp},
            FieldDef{QStringLiteral("FICHA"), FieldType::Blob},
            FieldDef{QStringLiteral("SIGLA"), FieldType::Text, 3}};
}

}  // namespace

class TestClientDataset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openLoadsRowsInFieldTypes();
    void openWithoutDefsTakesTheResultColumns();
    void openFailsWithTheDatabaseMessage();
    void navigation();
    void locate_data();
    void locate();
    void findNearest_data();
    void findNearest();
    void orderAfterAPost_data();
    void orderAfterAPost();
    void setValueConverts_data();
    void setValueConverts();
    void setValueNeedsEditState();
    void editPostAndCancel();
    void insertAppendAndCancel();
    void requiredField();
    void postErrorHandlerAbortsSilently();
    void removeLogsDelete();
    void applyWritesInsertUpdateDelete();
    void applyLocatesByKeyOrAllColumns_data();
    void applyLocatesByKeyOrAllColumns();
    void applyErrorLimit_data();
    void applyErrorLimit();
    void cancelUpdatesRestoresFetchedRows();
    void deleteOfAnEditedRow_data();
    void deleteOfAnEditedRow();
    void refreshKeepsCurrentKey();
    void refreshRefusesWhilePending();
    void eventOrder();
    void eventsReachSeveralListeners();
    void disabledControlsGetNoSignals();
    void displayText_data();
    void displayText();

private:
    // Every dataset made here shares the connection, table, definitions and select; tests vary
    // only the sort column and how apply finds the rows it writes.
    std::unique_ptr<ClientDataset> makeDataset(const QString& orderBy = QStringLiteral("NOME"),
                                               UpdateMode mode = UpdateMode::KeyOnly);
    // Gives the first column of the first row, or an invalid QVariant when the query returns no
    // rows.
    QVariant dbValue(const QString& sql, const QVariantList& params = {});

    // The directory lives as long as the test object, so the database file survives from one test
    // function to the next.
    QTemporaryDir m_dir;
    QString m_path;
    // Opened again in init for each test function and released in cleanup.
    std::unique_ptr<Connection> m_conn;
};

void TestClientDataset::initTestCase()
{
    // The default locale is pt_BR for the whole run, so texts like "2,25" and the display formats
    // use ',' for decimals and '.' for groups.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("working-copy.fdb"));
    // The table is created once per run; each test function then empties and refills it in init.
    fb::Attachment db = fb::Attachment::create(m_path);
    db.execute(QStringLiteral(
        "create table PROD (CODIGO varchar(20) not null primary key, NOME varchar(30),"
        " PRECO decimal(15,8), QTD double precision, VALIDADE date, CRIADO timestamp,"
        " FICHA blob sub_type 0, SIGLA char(3))"));
    // The creating attachment is closed before each Connection opens the same file.
    db.disconnect();
}

void TestClientDataset::init()
{
    m_conn = std::make_unique<Connection>(QStringLiteral("IBConnection"));
    m_conn->setLocation(m_path);
    // Emptying first makes every test start from the same six rows, whatever an earlier test
    // applied.
    m_conn->execute(QStringLiteral("delete from PROD"));
    // Listed by NOME: ALFA, BETA, DELTA, GAMA, ZETA, ÉPSILON (É is byte 0xC9
    // in WIN1252 and sorts after Z); the codes are deliberately out of order.
    const QList<QVariantList> seed = {
        {"000003", "ALFA", QVariant::fromValue(dec("1.5")), 10.0, QDate(2025, 1, 31), "AB"},
        {"000001", "BETA", QVariant::fromValue(dec("2.25")), 0.0, QVariant(), "CD"},
        {"000006", "DELTA", QVariant::fromValue(dec("1234567.12345678")), 5.5, QDate(2030, 6, 1), QVariant()},
        {"000002", "GAMA", QVariant::fromValue(dec("-3")), 1.0, QVariant(), "EF"},
        {"000005", "ZETA", QVariant(), 2.0, QVariant(), "GH"},
        {"000004", "ÉPSILON", QVariant::fromValue(dec("0.1")), 3.0, QVariant(), "IJ"},
    };
    // Each seed row has six values for the six placeholders; CRIADO and FICHA stay null in every
    // row.
    for (const QVariantList& row : seed)
        m_conn->execute(QStringLiteral("insert into PROD (CODIGO, NOME, PRECO, QTD, VALIDADE, SIGLA)"
                                       " values (?, ?, ?, ?, ?, ?)"),
                        row);
}

void TestClientDataset::cleanup()
{
    // Datasets made in a test are locals destroyed when the test function returns, before this
    // runs, so none outlives its connection.
    m_conn.reset();
}

// The dataset is configured but not opened, so a caller may still change the command text before
// open.
std::unique_ptr<ClientDataset> TestClientDataset::makeDataset(const QString& orderBy, UpdateMode mode)
{
    auto ds = std::make_unique<ClientDataset>(QStringLiteral("Produtos"));
    ds->setConnection(m_conn.get());
    ds->setTableName(QStringLiteral("PROD"));
    ds->setUpdateMode(mode);
    ds->setFieldDefs(prodDefs());
    ds->setCommandText(kSelect + orderBy);
    return ds;
}

QVariant TestClientDataset::dbValue(const QString& sql, const QVariantList& params)
{
    // The parameters bind to the '?' marks in order.
    const fb::Result r = m_conn->select(sql, params);
    return r.rows.isEmpty() ? QVariant() : r.rows[0].value(0);
}

void TestClientDataset::openLoadsRowsInFieldTypes()
{
    auto ds = makeDataset();
    ds->open();
    QCOMPARE(ds->state(), ClientDataset::Browse);
    QCOMPARE(ds->recordCount(), 6);
    QCOMPARE(ds->recNo(), 1);
    // Field names match regardless of case: "nome" finds NOME.
    QCOMPARE(ds->asString(QStringLiteral("nome")), QStringLiteral("ALFA"));
    QCOMPARE(ds->value(QStringLiteral("PRECO")).value<Decimal>().toString(), QStringLiteral("1.50000000"));
    QCOMPARE(ds->value(QStringLiteral("QTD")).typeId(), int(QMetaType::Double));
    QCOMPARE(ds->value(QStringLiteral("VALIDADE")).toDate(), QDate(2025, 1, 31));
    // CHAR keeps its blanks, as the database gives them.
    QCOMPARE(ds->value(QStringLiteral("SIGLA")).toString(), QStringLiteral("AB "));
    QVERIFY(ds->isNull(QStringLiteral("CRIADO")));
    // asString gives the shortest text of the decimal with '.' even though the default locale is
    // pt_BR, while value keeps the scale 8 form seen above.
    QCOMPARE(ds->asString(QStringLiteral("PRECO")), QStringLiteral("1.5"));
    // An unknown field name throws DatasetError instead of returning an invalid value.
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds->value(QStringLiteral("NAO_EXISTE")));
    // valueAt takes a 1-based record number and a 0-based column: record 6, column 1 is NOME of
    // the last row.
    QCOMPARE(ds->valueAt(6, 1).toString(), QStringLiteral("ÉPSILON"));

    ds->close();
    QCOMPARE(ds->state(), ClientDataset::Inactive);
    QCOMPARE(ds->recordCount(), 0);
    QCOMPARE(ds->recNo(), 0);
}

// With no definitions set, open derives them from the result columns, size 20 from varchar(20) and
// scale 8 from decimal(15,8), and close discards them again.
void TestClientDataset::openWithoutDefsTakesTheResultColumns()
{
    ClientDataset ds(QStringLiteral("Livre"));
    ds.setConnection(m_conn.get());
    // The list binds the '?' of the command.
    ds.setCommandText(QStringLiteral("select CODIGO, PRECO, QTD from PROD where CODIGO = ?"), {QStringLiteral("000006")});
    ds.open();
    QCOMPARE(ds.fieldDefs().size(), 3);
    QCOMPARE(ds.fieldDef(QStringLiteral("CODIGO")).size, 20);
    QCOMPARE(ds.fieldDef(QStringLiteral("PRECO")).type, FieldType::Decimal);
    QCOMPARE(ds.fieldDef(QStringLiteral("PRECO")).scale, 8);
    QCOMPARE(ds.value(QStringLiteral("PRECO")).value<Decimal>(), dec("1234567.12345678"));
    ds.close();
    QVERIFY(ds.fieldDefs().isEmpty());
}

void TestClientDataset::openFailsWithTheDatabaseMessage()
{
    auto ds = makeDataset();
    ds->setCommandText(QStringLiteral("select * from TABELA_QUE_NAO_EXISTE"));
    // The failure is caught as fb::Error, not DatasetError: a database error passes out of open
    // with the database's own message.
    try {
        ds->open();
        QFAIL("opened a missing table");
    } catch (const fb::Error& e) {
        QVERIFY2(e.message().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE")), qPrintable(e.message()));
    }
    // A failed open leaves the dataset inactive.
    QVERIFY(!ds->isActive());
}

void TestClientDataset::navigation()
{
    auto ds = makeDataset();
    int scrolls = 0;
    connect(ds.get(), &ClientDataset::afterScroll, this, [&](ClientDataset&) { ++scrolls; });
    ds->open();
    // Opening counts as one scroll, onto the first row.
    QCOMPARE(scrolls, 1);
    QVERIFY(ds->bof());
    QVERIFY(!ds->eof());

    QStringList seen;
    for (ds->first(); !ds->eof(); ds->next())
        seen << ds->asString(QStringLiteral("NOME"));
    QCOMPARE(seen, (QStringList{"ALFA", "BETA", "DELTA", "GAMA", "ZETA", "ÉPSILON"}));
    QCOMPARE(ds->recNo(), 6);
    // Five next() calls move from record 1 to 6, each with a scroll, so 1 + 5 = 6; the sixth
    // next() at the last row only sets eof.
    QCOMPARE(scrolls, 6);  // the last next() found no row: no scroll

    ds->prior();
    QCOMPARE(ds->recNo(), 5);
    // moveTo clamps: 99 becomes the last record and 0 the first.
    ds->moveTo(99);
    QCOMPARE(ds->recNo(), 6);
    ds->moveTo(0);
    QCOMPARE(ds->recNo(), 1);
    const int before = scrolls;
    // first() on record 1 and prior() on record 1 move nowhere and fire no scroll; prior() still
    // sets bof.
    ds->first();  // already there
    ds->prior();
    QVERIFY(ds->bof());
    QCOMPARE(scrolls, before);
    ds->last();
    // last() sets eof as well as moving to the final row.
    QVERIFY(ds->eof());
    QCOMPARE(ds->recNo(), 6);

    // An empty result still reports the scroll, and has no current row.
    auto empty = makeDataset();
    // section keeps the text before " order by", so the where clause can be appended; "1 = 0" is
    // never true, so no rows return.
    empty->setCommandText(kSelect.section(QStringLiteral(" order by"), 0, 0) + QStringLiteral(" where 1 = 0"));
    int emptyScrolls = 0;
    connect(empty.get(), &ClientDataset::afterScroll, this, [&](ClientDataset&) { ++emptyScrolls; });
    empty->open();
    QCOMPARE(emptyScrolls, 1);
    QVERIFY(empty->isEmpty());
    QVERIFY(empty->bof() && empty->eof());
    QCOMPARE(empty->recNo(), 0);
    // Reading a field with no current row gives an invalid QVariant instead of throwing.
    QVERIFY(!empty->value(QStringLiteral("NOME")).isValid());
}

void TestClientDataset::locate_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("partial");
    // Record 0 means the locate is expected to fail.
    QTest::addColumn<int>("recNo");  // 0: not found

    QTest::newRow("text exact") << QStringList{"NOME"} << QVariantList{"GAMA"} << false << false << 4;
    QTest::newRow("text case differs") << QStringList{"NOME"} << QVariantList{"gama"} << false << false << 0;
    // The case-insensitive compare covers accented letters: "épsilon" matches ÉPSILON.
    QTest::newRow("case insensitive") << QStringList{"NOME"} << QVariantList{"épsilon"} << true << false << 6;
    QTest::newRow("partial key") << QStringList{"NOME"} << QVariantList{"ZE"} << false << true << 5;
    QTest::newRow("partial is not enough without the flag") << QStringList{"NOME"} << QVariantList{"ZE"} << false
                                                            << false << 0;
    // A text is read by the field's type in the pt_BR locale, so "2,25" matches BETA's decimal
    // 2.25.
    QTest::newRow("decimal from text") << QStringList{"PRECO"} << QVariantList{"2,25"} << false << false << 2;
    QTest::newRow("decimal") << QStringList{"PRECO"} << QVariantList{QVariant::fromValue(dec("-3"))} << false << false
                             << 4;
    // An invalid QVariant matches a null field: ZETA has no PRECO.
    QTest::newRow("null") << QStringList{"PRECO"} << QVariantList{QVariant()} << false << false << 5;
    QTest::newRow("date") << QStringList{"VALIDADE"} << QVariantList{QDate(2030, 6, 1)} << false << false << 3;
    QTest::newRow("two fields") << QStringList{"NOME", "CODIGO"} << QVariantList{"BETA", "000001"} << false << false
                                << 2;
    QTest::newRow("two fields, one differs") << QStringList{"NOME", "CODIGO"} << QVariantList{"BETA", "000002"}
                                             << false << false << 0;
}

void TestClientDataset::locate()
{
    QFETCH(QStringList, fields);
    QFETCH(QVariantList, values);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, partial);
    QFETCH(int, recNo);
    auto ds = makeDataset();
    ds->open();
    // Starting on record 3 shows that a failed locate leaves the position where it was.
    ds->moveTo(3);
    QCOMPARE(ds->locate(fields, values, caseInsensitive, partial), recNo != 0);
    QCOMPARE(ds->recNo(), recNo != 0 ? recNo : 3);  // no move when not found
}

void TestClientDataset::findNearest_data()
{
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("recNo");

    // Rows ordered on the field: ALFA BETA DELTA GAMA ZETA ÉPSILON.
    QTest::newRow("empty text gives the first row") << "NOME" << "NOME" << "" << 1;
    QTest::newRow("exact") << "NOME" << "NOME" << "DELTA" << 3;
    // "C" falls between BETA and DELTA, so the nearest is DELTA, record 3.
    QTest::newRow("between rows") << "NOME" << "NOME" << "C" << 3;
    QTest::newRow("prefix") << "NOME" << "NOME" << "GA" << 4;
    // ÉPSILON sorts after ZETA in the database's order, so "ZZ" lands on it instead of running
    // past the end.
    QTest::newRow("accented sorts after Z") << "NOME" << "NOME" << "ZZ" << 6;
    // A value that sorts after every row moves to the last row rather than failing.
    QTest::newRow("after every row gives the last") << "NOME" << "NOME" << "Ü" << 6;
    // Lower case sorts after every upper-case name here, so "a" gives the last row, not ALFA.
    QTest::newRow("lower case sorts after upper") << "NOME" << "NOME" << "a" << 6;
    // Codes in that list run 3 1 6 2 5 4: the first in list order that does
    // not sort before the value wins.
    QTest::newRow("unordered field") << "NOME" << "CODIGO" << "000004" << 3;
    // 000007 is above every code, so the last record is chosen.
    QTest::newRow("unordered, beyond all") << "NOME" << "CODIGO" << "000007" << 6;
    QTest::newRow("ordered codes") << "CODIGO" << "CODIGO" << "000004" << 4;
}

void TestClientDataset::findNearest()
{
    QFETCH(QString, orderBy);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, recNo);
    auto ds = makeDataset(orderBy);
    ds->open();
    ds->moveTo(2);
    // findNearest moves the dataset; nearestRecNo, used in orderAfterAPost, only reports the
    // record.
    ds->findNearest(field, value);
    QCOMPARE(ds->recNo(), recNo);
}

void TestClientDataset::orderAfterAPost_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    // ordered is whether isOrderedOn(NOME) still holds after the post; nearestZETA is what
    // nearestRecNo must give for ZETA.
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<int>("nearestZETA");

    // DELTA (record 3) is edited in a list ordered by NOME.
    QTest::newRow("another column") << "QTD" << QVariant(99.0) << true << 5;
    // DOMINGO still sorts between BETA and GAMA, so the order holds and the search finds ZETA at
    // record 5.
    QTest::newRow("still between its neighbours") << "NOME" << QVariant("DOMINGO") << true << 5;
    // Now ALFA BETA ZZZ GAMA ZETA ÉPSILON: the search must not trust the order.
    QTest::newRow("out of order") << "NOME" << QVariant("ZZZ") << false << 3;
}

void TestClientDataset::orderAfterAPost()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, ordered);
    QFETCH(int, nearestZETA);
    auto ds = makeDataset();
    ds->open();
    QVERIFY(ds->isOrderedOn(QStringLiteral("NOME")));
    ds->moveTo(3);
    ds->edit();
    ds->setValue(field, value);
    ds->post();
    // A post that breaks the sort clears isOrderedOn; the search then scans in list order, and ZZZ
    // at record 3 is the first row not before ZETA.
    QCOMPARE(ds->isOrderedOn(QStringLiteral("NOME")), ordered);
    // The first row, in list order, that does not sort before ZETA.
    QCOMPARE(ds->nearestRecNo(QStringLiteral("NOME"), QStringLiteral("ZETA")), nearestZETA);
    QCOMPARE(ds->recNo(), 3);  // looking did not move the list
}

void TestClientDataset::setValueConverts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored");

    // A text longer than its field is cut at the size: SIGLA is 3 wide.
    QTest::newRow("text cut at width") << "SIGLA" << QVariant("ABCDEF") << QVariant("ABC");
    // An empty text is stored as null, not as an empty string.
    QTest::newRow("empty text is null") << "NOME" << QVariant("") << QVariant();
    QTest::newRow("decimal from locale text") << "PRECO" << QVariant("1.234,5") << QVariant::fromValue(dec("1234.50000000"));
    // 0.123456785 has nine places; at scale 8 the ninth digit 5 rounds up to 0.12345679.
    QTest::newRow("decimal rounded to scale") << "PRECO" << QVariant::fromValue(dec("0.123456785"))
                                              << QVariant::fromValue(dec("0.12345679"));
    // A double becomes a Decimal at the field's scale, giving 19.90000000 for 19.9 rather than a
    // trace of its binary form.
    QTest::newRow("decimal from double") << "PRECO" << QVariant(19.9) << QVariant::fromValue(dec("19.90000000"));
    QTest::newRow("double from text") << "QTD" << QVariant("2,5") << QVariant(2.5);
    QTest::newRow("date from text") << "VALIDADE" << QVariant("05/03/2026") << QVariant(QDate(2026, 3, 5));
    QTest::newRow("two-digit year") << "VALIDADE" << QVariant("05/03/26") << QVariant(QDate(2026, 3, 5));
    // A date put into a timestamp field becomes that date at midnight.
    QTest::newRow("timestamp from date") << "CRIADO" << QVariant(QDate(2024, 1, 2))
                                         << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    // Blank text in a number field is null, not a refusal.
    QTest::newRow("blank number is null") << "QTD" << QVariant(" ") << QVariant();
}

void TestClientDataset::setValueConverts()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);
    auto ds = makeDataset();
    ds->open();
    ds->edit();
    ds->setValue(field, input);
    // The QVariants are compared with their types, so the stored type is checked as well as the
    // value.
    QCOMPARE(ds->value(field), stored);
}

void TestClientDataset::setValueNeedsEditState()
{
    auto ds = makeDataset();
    ds->open();
    try {
        ds->setValue(QStringLiteral("NOME"), QStringLiteral("X"));
        QFAIL("value changed while browsing");
    } catch (const DatasetError& e) {
        // Setting a value outside edit or insert throws with this message.
        QCOMPARE(e.message(), QStringLiteral("Dataset não está em modo de edição"));
    }
    ds->edit();
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds->setValue(QStringLiteral("NAO_EXISTE"), 1));
    // A text that does not read as a number throws, unlike the blank text that gives null.
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds->setValue(QStringLiteral("QTD"), QStringLiteral("muitos")));
}

void TestClientDataset::editPostAndCancel()
{
    auto ds = makeDataset();
    ds->open();
    ds->moveTo(2);
    ds->edit();
    QCOMPARE(ds->state(), ClientDataset::Edit);
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("BETA NOVO"));
    ds->cancel();
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("BETA"));
    // cancel restores the fetched value and logs nothing.
    QCOMPARE(ds->changeCount(), 0);

    // Posting the same values leaves nothing to write.
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("BETA"));
    ds->post();
    // post compares with the fetched values, so an unchanged row adds no change.
    QCOMPARE(ds->changeCount(), 0);

    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("BETA NOVO"));
    ds->post();
    QCOMPARE(ds->state(), ClientDataset::Browse);
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("BETA NOVO"));
    // oldValue keeps the value as fetched while the row shows the posted one.
    QCOMPARE(ds->oldValue(QStringLiteral("NOME")).toString(), QStringLiteral("BETA"));
    // A second post to the same row stays one pending update.
    ds->edit();
    ds->setValue(QStringLiteral("QTD"), 7);
    ds->post();
    QCOMPARE(ds->changeCount(), 1);
    // The UPDATE sets only the changed columns, in field order, and finds the row by the key alone
    // in KeyOnly mode.
    QCOMPARE(ds->generatedUpdateSql(), QStringLiteral("UPDATE PROD SET NOME = ?, QTD = ? WHERE CODIGO = ?"));

    // Editing back to the fetched values drops the pending update.
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("BETA"));
    ds->setValue(QStringLiteral("QTD"), 0);
    ds->post();
    // With NOME and QTD back at their fetched values (BETA's QTD is 0), the post drops the pending
    // update instead of logging one that changes nothing.
    QCOMPARE(ds->changeCount(), 0);

    // Moving away posts a pending edit.
    ds->edit();
    ds->setValue(QStringLiteral("SIGLA"), QStringLiteral("XY"));
    // next() posts the open edit before moving, so the dataset is back in Browse with the change
    // logged.
    ds->next();
    QCOMPARE(ds->state(), ClientDataset::Browse);
    QCOMPARE(ds->changeCount(), 1);

    // edit on a dataset that was never opened throws.
    QVERIFY_THROWS_EXCEPTION(DatasetError, [] {
        ClientDataset closed(QStringLiteral("Fechado"));
        closed.edit();
    }());
}

void TestClientDataset::insertAppendAndCancel()
{
    auto ds = makeDataset();
    ds->open();
    ds->moveTo(3);
    ds->insert();
    QCOMPARE(ds->state(), ClientDataset::Insert);
    // insert opens the new row at the current position, pushing DELTA down to 4, and recordCount
    // already counts the unposted row.
    QCOMPARE(ds->recNo(), 3);  // before the current row
    QCOMPARE(ds->recordCount(), 7);
    QVERIFY(ds->isNull(QStringLiteral("NOME")));
    // cancel removes the new row and puts the position back on DELTA.
    ds->cancel();
    QCOMPARE(ds->recordCount(), 6);
    QCOMPARE(ds->recNo(), 3);
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("DELTA"));

    ds->append();
    // append adds the new row after the last, as record 7.
    QCOMPARE(ds->recNo(), 7);
    ds->setValue(QStringLiteral("CODIGO"), QStringLiteral("000007"));
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("ÔMEGA"));
    ds->post();
    QCOMPARE(ds->recordCount(), 7);
    QCOMPARE(ds->changeCount(), 1);
    // An insert edited afterwards is still one insert.
    ds->edit();
    ds->setValue(QStringLiteral("QTD"), 4);
    ds->post();
    QCOMPARE(ds->changeCount(), 1);
    // The INSERT lists only the non-null columns, CODIGO, NOME and the later QTD, and an inserted
    // row has no old values.
    QCOMPARE(ds->generatedUpdateSql(), QStringLiteral("INSERT INTO PROD (CODIGO, NOME, QTD) VALUES (?, ?, ?)"));
    QVERIFY(!ds->oldValue(QStringLiteral("NOME")).isValid());
}

void TestClientDataset::requiredField()
{
    auto ds = makeDataset();
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("SEM CÓDIGO"));
    // The required check runs at post, not when values are set.
    try {
        ds->post();
        QFAIL("posted without the required code");
    } catch (const DatasetError& e) {
        QCOMPARE(e.message(), QStringLiteral("O campo 'CODIGO' deve ter um valor"));
    }
    // A refused post leaves the row in Insert with its typed values and logs nothing.
    QCOMPARE(ds->state(), ClientDataset::Insert);
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("SEM CÓDIGO"));
    QCOMPARE(ds->changeCount(), 0);
}

void TestClientDataset::postErrorHandlerAbortsSilently()
{
    auto ds = makeDataset();
    ds->open();
    // Two listeners: one abandons the post, a later one only looks and
    // leaves the answer alone.
    auto aborter = std::make_unique<QObject>();
    // The action is passed by reference; setting it to Abort makes post return without throwing.
    auto abort = [](ClientDataset&, const QString&, PostErrorAction& action) { action = PostErrorAction::Abort; };
    connect(ds.get(), &ClientDataset::onPostError, aborter.get(), abort);
    QStringList messages;
    // Connected after the aborter, this listener only records the message; the post is still
    // abandoned because it leaves the action as it found it.
    connect(ds.get(), &ClientDataset::onPostError, this,
            [&](ClientDataset&, const QString& message, PostErrorAction&) { messages << message; });
    int afterPosts = 0;
    connect(ds.get(), &ClientDataset::afterPost, this, [&](ClientDataset&) { ++afterPosts; });
    ds->append();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("SEM CÓDIGO"));
    ds->post();  // no exception
    QCOMPARE(messages, QStringList{QStringLiteral("O campo 'CODIGO' deve ter um valor")});
    QCOMPARE(ds->state(), ClientDataset::Insert);
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("SEM CÓDIGO"));
    // afterPost does not run for an abandoned post.
    QCOMPARE(afterPosts, 0);

    // A before-post listener that throws is routed the same way.
    QString refusal;
    auto refuser = std::make_unique<QObject>();
    // A DatasetError thrown from beforePost goes through onPostError like a failed required check.
    connect(ds.get(), &ClientDataset::beforePost, refuser.get(), [&](ClientDataset&) {
        if (!refusal.isEmpty())
            throw DatasetError(refusal);
    });
    refusal = QStringLiteral("recusado");
    // CODIGO is filled now, so the required check passes and the refusal comes from beforePost.
    ds->setValue(QStringLiteral("CODIGO"), QStringLiteral("000009"));
    ds->post();
    QCOMPARE(messages.last(), QStringLiteral("recusado"));
    QCOMPARE(ds->state(), ClientDataset::Insert);

    // Work that needs the row posted refuses rather than pretend.
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds->applyUpdates(ClientDataset::StopAtFirstError));

    // The aborting listener gone, nobody abandons the post: the error is raised.
    aborter.reset();
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds->post());
    QCOMPARE(ds->state(), ClientDataset::Insert);

    // A programming error is never abandoned silently, whoever listens.
    aborter = std::make_unique<QObject>();
    connect(ds.get(), &ClientDataset::onPostError, aborter.get(), abort);
    refuser = std::make_unique<QObject>();
    // std::logic_error is not a DatasetError: it never reaches onPostError, as the unchanged
    // message count shows, and leaves post even though an aborting listener is connected.
    connect(ds.get(), &ClientDataset::beforePost, refuser.get(), [](ClientDataset&) { throw std::logic_error("bug"); });
    const qsizetype seen = messages.size();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, ds->post());
    QCOMPARE(messages.size(), seen);
    QCOMPARE(ds->state(), ClientDataset::Insert);

    // With the refuser gone and CODIGO set, the post succeeds, and afterPosts counts only this
    // one.
    refuser.reset();
    ds->post();
    QCOMPARE(ds->state(), ClientDataset::Browse);
    QCOMPARE(afterPosts, 1);
}

void TestClientDataset::removeLogsDelete()
{
    auto ds = makeDataset();
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("CODIGO"), QStringLiteral("000010"));
    ds->post();
    QCOMPARE(ds->changeCount(), 1);
    // Removing a row whose insert was never applied drops the insert from the log instead of
    // logging a delete.
    ds->remove();  // never applied: simply dropped
    QCOMPARE(ds->changeCount(), 0);
    QCOMPARE(ds->recordCount(), 6);

    ds->moveTo(6);
    ds->remove();
    QCOMPARE(ds->recordCount(), 5);
    // Removing the last row leaves the position on the new last row, 5.
    QCOMPARE(ds->recNo(), 5);
    QCOMPARE(ds->changeCount(), 1);
    // The DELETE finds the row by the key alone.
    QCOMPARE(ds->generatedUpdateSql(), QStringLiteral("DELETE FROM PROD WHERE CODIGO = ?"));
}

void TestClientDataset::applyWritesInsertUpdateDelete()
{
    auto ds = makeDataset();
    ds->open();
    ds->locate({QStringLiteral("NOME")}, {QStringLiteral("GAMA")});
    ds->edit();
    ds->setValue(QStringLiteral("PRECO"), QVariant::fromValue(dec("9.87654321")));
    // The explicit length keeps the leading zero byte as data instead of ending the text there.
    ds->setValue(QStringLiteral("FICHA"), QByteArray("\x00\x01\xff", 3));
    ds->post();
    ds->locate({QStringLiteral("NOME")}, {QStringLiteral("ALFA")});
    ds->remove();
    ds->append();
    ds->setValue(QStringLiteral("CODIGO"), QStringLiteral("000007"));
    // Accented letters, curly quotes and the euro sign are written and read back unchanged below.
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("Ação “nova” €"));
    ds->setValue(QStringLiteral("CRIADO"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    ds->post();
    QCOMPARE(ds->changeCount(), 3);

    // applyUpdates returns the number of errors; none, and the change log is left empty.
    QCOMPARE(ds->applyUpdates(ClientDataset::StopAtFirstError), 0);
    QVERIFY(ds->lastApplyErrors().isEmpty());
    QCOMPARE(ds->changeCount(), 0);
    QCOMPARE(dbValue(QStringLiteral("select PRECO from PROD where CODIGO = '000002'")).value<Decimal>(),
             dec("9.87654321"));
    QCOMPARE(dbValue(QStringLiteral("select FICHA from PROD where CODIGO = '000002'")).toByteArray(),
             QByteArray("\x00\x01\xff", 3));
    QCOMPARE(dbValue(QStringLiteral("select count(*) from PROD where CODIGO = '000003'")).toInt(), 0);
    QCOMPARE(dbValue(QStringLiteral("select NOME from PROD where CODIGO = '000007'")).toString(),
             QStringLiteral("Ação “nova” €"));
    // Applied values are the new originals: the refresh is allowed and finds them.
    ds->refresh();
    QCOMPARE(ds->recordCount(), 6);
}

void TestClientDataset::applyLocatesByKeyOrAllColumns_data()
{
    QTest::addColumn<UpdateMode>("mode");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("nameInDatabase");

    // Another user changed QTD of the row; we change NOME.
    QTest::newRow("key only: still written") << UpdateMode::KeyOnly << 0 << "DELTA NOVO";
    // AllColumns compares every fetched column; QTD is 99 in the database, not 5.5, so no row
    // matches and the change is counted as an error.
    QTest::newRow("all columns: rejected") << UpdateMode::AllColumns << 1 << "DELTA";
}

void TestClientDataset::applyLocatesByKeyOrAllColumns()
{
    QFETCH(UpdateMode, mode);
    QFETCH(int, errors);
    QFETCH(QString, nameInDatabase);
    auto ds = makeDataset(QStringLiteral("NOME"), mode);
    ds->open();
    ds->locate({QStringLiteral("CODIGO")}, {QStringLiteral("000006")});
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("DELTA NOVO"));
    ds->post();

    // A second Connection on the same file changes QTD outside the dataset before the apply.
    Connection other(QStringLiteral("OutroUsuario"));
    other.setLocation(m_path);
    other.execute(QStringLiteral("update PROD set QTD = 99 where CODIGO = '000006'"));

    QCOMPARE(ds->applyUpdates(ClientDataset::StopAtFirstError), errors);
    QCOMPARE(dbValue(QStringLiteral("select NOME from PROD where CODIGO = '000006'")).toString(), nameInDatabase);
    // Either way QTD stays 99: the KeyOnly UPDATE sets only NOME.
    QCOMPARE(dbValue(QStringLiteral("select QTD from PROD where CODIGO = '000006'")).toDouble(), 99.0);
    QCOMPARE(ds->changeCount(), errors);
    if (errors) {
        QCOMPARE(ds->lastApplyErrors(),
                 QStringList{QStringLiteral("Registro não encontrado ou alterado por outro usuário")});
        // The rejected values stay on screen, still pending.
        QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("DELTA NOVO"));
        // The WHERE compares each fetched column: QTD by value, the null CRIADO with IS NULL since
        // = NULL matches nothing, and the blob FICHA not at all.
        QVERIFY(ds->generatedUpdateSql().contains(QStringLiteral("QTD = ?")));
        QVERIFY(ds->generatedUpdateSql().contains(QStringLiteral("CRIADO IS NULL")));
        QVERIFY(!ds->generatedUpdateSql().contains(QStringLiteral("FICHA")));
    }
}

void TestClientDataset::applyErrorLimit_data()
{
    QTest::addColumn<int>("maxErrors");
    QTest::addColumn<int>("pendingAfter");
    QTest::addColumn<QString>("nameOf000002");

    // The failing insert comes first: stopping there leaves both changes pending, while going on
    // applies the update and leaves only the insert.
    QTest::newRow("stop at first error") << ClientDataset::StopAtFirstError << 2 << "GAMA";
    QTest::newRow("no error limit") << ClientDataset::NoErrorLimit << 1 << "GAMA NOVA";
}

void TestClientDataset::applyErrorLimit()
{
    QFETCH(int, maxErrors);
    QFETCH(int, pendingAfter);
    QFETCH(QString, nameOf000002);
    auto ds = makeDataset();
    ds->open();
    // First change: an insert whose key exists already; then a good update.
    ds->append();
    ds->setValue(QStringLiteral("CODIGO"), QStringLiteral("000001"));
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("DUPLICADO"));
    ds->post();
    ds->locate({QStringLiteral("CODIGO")}, {QStringLiteral("000002")});
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("GAMA NOVA"));
    ds->post();

    // Both modes report one error, the duplicate key.
    QCOMPARE(ds->applyUpdates(maxErrors), 1);
    QCOMPARE(ds->lastApplyErrors().size(), 1);
    // The message comes from the database and is checked only for the word PRIMARY.
    QVERIFY2(ds->lastApplyErrors().first().contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive),
             qPrintable(ds->lastApplyErrors().first()));
    QCOMPARE(ds->changeCount(), pendingAfter);
    QCOMPARE(dbValue(QStringLiteral("select NOME from PROD where CODIGO = '000002'")).toString(), nameOf000002);
    // The duplicate insert did not overwrite BETA's row.
    QCOMPARE(dbValue(QStringLiteral("select NOME from PROD where CODIGO = '000001'")).toString(),
             QStringLiteral("BETA"));
    // The rejected insert is still there, with its values.
    QVERIFY(ds->locate({QStringLiteral("NOME")}, {QStringLiteral("DUPLICADO")}));
}

void TestClientDataset::cancelUpdatesRestoresFetchedRows()
{
    auto ds = makeDataset();
    ds->open();
    ds->moveTo(2);
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("MUDADO"));
    ds->post();
    ds->moveTo(4);
    ds->remove();
    ds->append();
    ds->setValue(QStringLiteral("CODIGO"), QStringLiteral("000099"));
    ds->post();
    // One cancelUpdates undoes the update, the delete and the insert together, leaving the six
    // rows as fetched.
    ds->cancelUpdates();
    QCOMPARE(ds->changeCount(), 0);
    QStringList names;
    for (int r = 1; r <= ds->recordCount(); ++r)
        names << ds->valueAt(r, 1).toString();
    QCOMPARE(names, (QStringList{"ALFA", "BETA", "DELTA", "GAMA", "ZETA", "ÉPSILON"}));
}

void TestClientDataset::deleteOfAnEditedRow_data()
{
    QTest::addColumn<UpdateMode>("mode");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("appliedBefore");  // the edit is applied, then edited again
    QTest::addColumn<bool>("posted");         // false: deleted while still being edited

    // DELTA, 000006: the row is edited, then deleted.
    const QVariant price = QVariant::fromValue(dec("7.5"));
    QTest::newRow("key only, name") << UpdateMode::KeyOnly << "NOME" << QVariant("DELTA NOVO") << false << true;
    QTest::newRow("key only, the key itself") << UpdateMode::KeyOnly << "CODIGO" << QVariant("000099") << false << true;
    QTest::newRow("key only, not posted") << UpdateMode::KeyOnly << "CODIGO" << QVariant("000099") << false << false;
    // In AllColumns the delete must find the row by its fetched values, not the edited ones; the
    // decimal, double and null date rows check that compare for each type.
    QTest::newRow("all columns, name") << UpdateMode::AllColumns << "NOME" << QVariant("DELTA NOVO") << false << true;
    QTest::newRow("all columns, decimal") << UpdateMode::AllColumns << "PRECO" << price << false << true;
    QTest::newRow("all columns, double") << UpdateMode::AllColumns << "QTD" << QVariant(8.25) << false << true;
    QTest::newRow("all columns, date to null") << UpdateMode::AllColumns << "VALIDADE" << QVariant() << false << true;
    QTest::newRow("all columns, not posted") << UpdateMode::AllColumns << "NOME" << QVariant("X") << false << false;
    QTest::newRow("all columns, after an applied edit") << UpdateMode::AllColumns << "NOME" << QVariant("DELTA NOVO")
                                                        << true << true;
    // After an applied key change the database holds 000099, so the delete must use the applied
    // key, not the fetched 000006.
    QTest::newRow("key only, after an applied key change") << UpdateMode::KeyOnly << "CODIGO" << QVariant("000099")
                                                           << true << true;
}

void TestClientDataset::deleteOfAnEditedRow()
{
    QFETCH(UpdateMode, mode);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, appliedBefore);
    QFETCH(bool, posted);
    auto ds = makeDataset(QStringLiteral("NOME"), mode);
    ds->open();
    QVERIFY(ds->locate({QStringLiteral("CODIGO")}, {QStringLiteral("000006")}));
    QString code = QStringLiteral("000006");
    // With the first edit applied, the dataset's originals are the applied values; the second edit
    // then uses another value, so it really changes the row again.
    if (appliedBefore) {
        ds->edit();
        ds->setValue(field, value);
        ds->post();
        QCOMPARE(ds->applyUpdates(ClientDataset::StopAtFirstError), 0);
        if (field == QLatin1String("CODIGO"))
            code = value.toString();
        // For CODIGO the next lines replace this text with the new key 000098.
        value = QStringLiteral("DE NOVO %1").arg(field == QLatin1String("CODIGO") ? 1 : 2);
        if (field == QLatin1String("CODIGO"))
            value = QStringLiteral("000098");
    }
    // The row's values as last fetched or applied, which the cancelled delete must bring back.
    const QVariantList fetched = [&] {
        QVariantList row;
        for (int c = 0; c < ds->fieldDefs().size(); ++c)
            row << ds->value(c);
        return row;
    }();
    // Run twice, once cancelled and once applied; with posted false, remove is called while the
    // row is still in Edit.
    auto editAndDelete = [&] {
        QVERIFY(ds->locate({QStringLiteral("CODIGO")}, {code}));
        ds->edit();
        ds->setValue(field, value);
        if (posted)
            ds->post();
        ds->remove();
    };

    // Cancelled, the row comes back as the database holds it.
    editAndDelete();
    // cancelUpdates must undo the edit and the delete together, restoring the values in the
    // database, not the edited ones.
    ds->cancelUpdates();
    QCOMPARE(ds->changeCount(), 0);
    QVERIFY(ds->locate({QStringLiteral("CODIGO")}, {code}));
    for (int c = 0; c < fetched.size(); ++c)
        QCOMPARE(ds->value(c), fetched[c]);

    // Applied, the row is gone from the database, and only it.
    editAndDelete();
    QCOMPARE(ds->applyUpdates(ClientDataset::StopAtFirstError), 0);
    QCOMPARE(ds->changeCount(), 0);
    // Neither the original key nor the current one is left; when code is still 000006 the list
    // simply names it twice.
    QCOMPARE(dbValue(QStringLiteral("select count(*) from PROD where CODIGO in ('000006', ?)"), {code}).toInt(), 0);
    // Six seed rows less one shows the delete reached only this row.
    QCOMPARE(dbValue(QStringLiteral("select count(*) from PROD")).toInt(), 5);
}

void TestClientDataset::refreshKeepsCurrentKey()
{
    auto ds = makeDataset();
    ds->open();
    ds->locate({QStringLiteral("NOME")}, {QStringLiteral("DELTA")});
    QCOMPARE(ds->recNo(), 3);
    int scrolls = 0;
    // Connected after the locate, so only the refresh's scroll is counted.
    connect(ds.get(), &ClientDataset::afterScroll, this, [&](ClientDataset&) { ++scrolls; });

    // AAA sorts before DELTA, so after the refresh DELTA moves from record 3 to 4: refresh follows
    // the current key, not the position.
    m_conn->execute(QStringLiteral("insert into PROD (CODIGO, NOME) values ('000008', 'AAA')"));
    m_conn->execute(QStringLiteral("update PROD set QTD = 42 where CODIGO = '000006'"));
    ds->refresh();
    QCOMPARE(ds->recordCount(), 7);
    QCOMPARE(ds->recNo(), 4);
    QCOMPARE(ds->asString(QStringLiteral("CODIGO")), QStringLiteral("000006"));
    QCOMPARE(ds->value(QStringLiteral("QTD")).toDouble(), 42.0);
    // The refresh fires one afterScroll.
    QCOMPARE(scrolls, 1);

    // The current row deleted elsewhere: same position, clamped.
    ds->last();
    // After the AAA insert ÉPSILON is record 7; with it gone the position 7 is clamped to 6, which
    // is ZETA.
    m_conn->execute(QStringLiteral("delete from PROD where NOME = ?"), {QStringLiteral("ÉPSILON")});
    ds->refresh();
    QCOMPARE(ds->recNo(), 6);
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("ZETA"));
}

void TestClientDataset::refreshRefusesWhilePending()
{
    auto ds = makeDataset(QStringLiteral("NOME"), UpdateMode::AllColumns);
    ds->open();
    ds->moveTo(1);
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("ALFA 2"));
    ds->post();
    auto refreshFails = [&] {
        try {
            ds->refresh();
        } catch (const DatasetError& e) {
            // True only when refresh throws with this exact message.
            return e.message() == QStringLiteral("É necessário aplicar as alterações antes de atualizar os dados");
        }
        return false;
    };
    QVERIFY(refreshFails());

    // After a rejected apply the change is still pending, so refresh fails.
    m_conn->execute(QStringLiteral("update PROD set QTD = 1 where CODIGO = '000003'"));
    QCOMPARE(ds->applyUpdates(ClientDataset::StopAtFirstError), 1);
    QVERIFY(refreshFails());
    // The rejected name is still shown.
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("ALFA 2"));
}

void TestClientDataset::eventOrder()
{
    auto ds = makeDataset();
    QStringList log;
    connect(ds.get(), &ClientDataset::beforeOpen, this, [&](ClientDataset&) { log << "beforeOpen"; });
    connect(ds.get(), &ClientDataset::afterOpen, this, [&](ClientDataset&) { log << "afterOpen"; });
    connect(ds.get(), &ClientDataset::afterInsert, this, [&](ClientDataset& d) {
        log << "afterInsert";
        // A handler may set values inside afterInsert; filling CODIGO lets the later post pass the
        // required check.
        d.setValue(QStringLiteral("CODIGO"), QStringLiteral("000050"));  // handlers fill new rows
    });
    connect(ds.get(), &ClientDataset::beforePost, this, [&](ClientDataset&) { log << "beforePost"; });
    connect(ds.get(), &ClientDataset::afterPost, this, [&](ClientDataset&) { log << "afterPost"; });
    connect(ds.get(), &ClientDataset::afterDelete, this, [&](ClientDataset&) { log << "afterDelete"; });
    connect(ds.get(), &ClientDataset::afterScroll, this, [&](ClientDataset& d) { log << "afterScroll " + d.asString(QStringLiteral("NOME")); });
    connect(ds.get(), &ClientDataset::afterCancel, this, [&](ClientDataset&) { log << "afterCancel"; });
    connect(ds.get(), &ClientDataset::beforeClose, this, [&](ClientDataset&) { log << "beforeClose"; });
    // updateRecord takes no arguments; in the expected log it fires once, just before beforePost.
    connect(ds.get(), &ClientDataset::updateRecord, this, [&] { log << "updateRecord"; });

    ds->open();
    ds->next();
    ds->append();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("NOVO"));
    ds->post();
    ds->edit();
    ds->cancel();
    ds->remove();
    ds->close();
    // open gives beforeOpen, afterOpen and a scroll onto ALFA; append and cancel add no scroll;
    // remove deletes the appended row and scrolls onto ÉPSILON, the last row left.
    QCOMPARE(log, (QStringList{"beforeOpen", "afterOpen", "afterScroll ALFA", "afterScroll BETA", "afterInsert",
                               "updateRecord", "beforePost", "afterPost", "afterCancel", "afterDelete",
                               "afterScroll ÉPSILON", "beforeClose"}));
}

void TestClientDataset::eventsReachSeveralListeners()
{
    auto ds = makeDataset();
    ds->open();
    // Two afterInsert listeners each fill one field, and both values are there after append.
    connect(ds.get(), &ClientDataset::afterInsert, this,
            [](ClientDataset& d) { d.setValue(QStringLiteral("CODIGO"), QStringLiteral("000050")); });
    auto second = std::make_unique<QObject>();
    connect(ds.get(), &ClientDataset::afterInsert, second.get(),
            [](ClientDataset& d) { d.setValue(QStringLiteral("NOME"), QStringLiteral("SEGUNDO")); });
    ds->append();
    QCOMPARE(ds->asString(QStringLiteral("CODIGO")), QStringLiteral("000050"));
    QCOMPARE(ds->asString(QStringLiteral("NOME")), QStringLiteral("SEGUNDO"));
    ds->cancel();

    // A listener that went away is no longer called; the others still are.
    second.reset();
    ds->append();
    QCOMPARE(ds->asString(QStringLiteral("CODIGO")), QStringLiteral("000050"));
    QVERIFY(ds->isNull(QStringLiteral("NOME")));
}

void TestClientDataset::disabledControlsGetNoSignals()
{
    auto ds = makeDataset();
    ds->open();
    QSignalSpy current(ds.get(), &ClientDataset::currentChanged);
    QSignalSpy field(ds.get(), &ClientDataset::fieldChanged);
    QSignalSpy reset(ds.get(), &ClientDataset::rowsReset);
    int scrolls = 0;
    connect(ds.get(), &ClientDataset::afterScroll, this, [&](ClientDataset&) { ++scrolls; });

    ds->next();
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("X"));
    QCOMPARE(current.count(), 1);
    QCOMPARE(field.count(), 1);
    // fieldChanged's first argument is the field index: 1 is NOME.
    QCOMPARE(field.first().first().toInt(), 1);
    ds->cancel();
    current.clear();
    field.clear();

    // Calls are counted: two disables need two enables, and meanwhile currentChanged and
    // fieldChanged are not emitted.
    ds->disableControls();
    ds->disableControls();
    ds->next();
    ds->edit();
    ds->setValue(QStringLiteral("NOME"), QStringLiteral("Y"));
    ds->post();
    ds->enableControls();
    // One enable still leaves one disable, so no reset yet.
    QCOMPARE(reset.count(), 0);  // still disabled once
    ds->next();
    ds->enableControls();
    QCOMPARE(current.count(), 0);
    QCOMPARE(field.count(), 0);
    // The last enable emits a single rowsReset instead of the skipped signals.
    QCOMPARE(reset.count(), 1);
    // One next before disabling, one while disabled and one after the first enable make three
    // scrolls.
    QCOMPARE(scrolls, 3);  // events still ran
}

void TestClientDataset::displayText_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    const QVariant big = QVariant::fromValue(dec("1234567.12345678"));
    QTest::newRow("money") << FieldType::Decimal << "#,###,##0.00" << big << "1.234.567,12";
    QTest::newRow("whole") << FieldType::Decimal << "#,###,##0" << big << "1.234.567";
    // 1234567.12345678 to four places: the fifth digit is 5, so .1234 rounds up to .1235.
    QTest::newRow("four places") << FieldType::Decimal << "#,###,##0.0000" << big << "1.234.567,1235";
    // -0.125 to two places is halfway and rounds away from zero to -0,13.
    QTest::newRow("rounds half away from zero") << FieldType::Decimal << "#,###,##0.00"
                                                << QVariant::fromValue(dec("-0.125")) << "-0,13";
    QTest::newRow("small") << FieldType::Decimal << "#,###,##0.00" << QVariant::fromValue(dec("0.5")) << "0,50";
    // -0.001 rounds to zero at two places and is shown without its minus sign.
    QTest::newRow("negative zero shows zero") << FieldType::Decimal << "#,###,##0.00"
                                              << QVariant::fromValue(dec("-0.001")) << "0,00";
    QTest::newRow("integer with places") << FieldType::Integer << "0.00" << QVariant(30) << "30,00";
    // 15000.5 with no places rounds up to 15.001.
    QTest::newRow("double stock") << FieldType::Double << "#,###,##0" << QVariant(15000.5) << "15.001";
    QTest::newRow("decimal without format") << FieldType::Decimal << "" << QVariant::fromValue(dec("12.50000000"))
                                            << "12,5";
    QTest::newRow("null") << FieldType::Decimal << "#,###,##0.00" << QVariant() << "";
    // Dates show in pt_BR day/month/year order.
    QTest::newRow("date") << FieldType::Date << "" << QVariant(QDate(2025, 1, 31)) << "31/01/2025";
    QTest::newRow("timestamp") << FieldType::Timestamp << ""
                               << QVariant(QDateTime(QDate(2025, 1, 31), QTime(13, 5, 9))) << "31/01/2025 13:05:09";
    QTest::newRow("timestamp at midnight") << FieldType::Timestamp << ""
                                           << QVariant(QDateTime(QDate(2025, 1, 31), QTime(0, 0))) << "31/01/2025";
}

void TestClientDataset::displayText()
{
    QFETCH(FieldType, type);
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    ClientDataset ds(QStringLiteral("Formatos"));
    ds.setConnection(m_conn.get());
    FieldDef f{QStringLiteral("V"), type};
    f.precision = 15;
    // Scale 8 only for decimals, as for PRECO; other types get 0.
    f.scale = type == FieldType::Decimal ? 8 : 0;
    f.displayFormat = format;
    ds.setFieldDefs({f});
    // The select returns one row with a null V, whose name matches the definition; the value shown
    // then comes from setValue under the definition's type.
    ds.setCommandText(QStringLiteral("select cast(null as varchar(1)) as V from rdb$database"));
    ds.open();
    ds.edit();
    ds.setValue(QStringLiteral("V"), value);
    QCOMPARE(ds.displayText(QStringLiteral("V")), shown);
    // displayTextAt for record 1, column 0 must give the same text as displayText on the current
    // row.
    QCOMPARE(ds.displayTextAt(1, 0), shown);
}

QTEST_GUILESS_MAIN(TestClientDataset)
#include "tst_clientdataset.moc"
