// Data operations around the current product, on real embedded databases:
// next product code, stock total, lots, the fiscal record, the opening lot
// and the data part of the after-scroll.
#include "base/Settings.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/ProductData.h"
#include "data/WriteThrough.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

namespace {

// One ESTLOTE row as addLot writes it. The other columns are fixed in that insert.
struct Lot {
    QString code;
    QString lote;
    double saldo;
    QString laboratorio;
    QDate validade;
};

// Gives each test fresh copies of the suite and fiscal databases and a TDM pointed at them. It
// also opens two direct attachments, used to seed rows and read them back apart from the TDM's
// datasets.
struct Fixture {
    // Declared before dm, so both copies exist before the constructor body builds the TDM on them.
    QString suitePath = testdb::freshCopy("suite");
    QString fiscalPath = testdb::freshCopy("fiscal");
    std::unique_ptr<TDM> dm;
    fb::Attachment suite, fiscal;

    explicit Fixture(bool withFiscal = true)
    {
        SuiteSettings settings;
        // Only with withFiscal is the fiscal copy named in the settings. The fiscal attachment
        // below is opened either way, so fiscal rows can still be seeded.
        if (withFiscal)
            settings.fiscalDatabasePath = fiscalPath;
        dm = std::make_unique<TDM>(settings, testdb::tempDir());
        // The suite connection is pointed at the fresh copy after the TDM is built.
        dm->SQLConnection1->setLocation(suitePath);
        AttachWriteThrough(*dm, {});
        suite.connect(suitePath);
        fiscal.connect(fiscalPath);
    }

    void addProduct(const QString& code, const QString& name, const QString& group = QStringLiteral("REV"))
    {
        // Unit, DCB and CONTROLADA are fixed here. The opening-lot test expects these three values
        // copied into the new lot.
        suite.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, DCB, CONTROLADA) "
                                     "values (?, ?, ?, 'cx', '7891234567895', 'Não')"),
                      {code, name, group});
    }
    void addLot(const Lot& lot)
    {
        suite.execute(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOCORRENTE, "
                                     "LABORATORIO, VALIDADE) values ('Produto', ?, 'Fornecedor', ?, ?, ?, ?)"),
                      {lot.lote, lot.code, lot.saldo, lot.laboratorio, lot.validade});
    }
    void addFiscalRow(int id, const QString& code)
    {
        // ID_UNIDADE_PRODUTO is always 1; only ID and CODIGO_INTERNO vary.
        fiscal.execute(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO) values (?, 1, ?)"),
                       {id, code});
    }
    // The product list on one product, as the command line opens it.
    void openProduct(const QString& code)
    {
        ClientDataset& products = *dm->Componentes;
        // The column list comes from SelectColumnList, so the dataset's fields match what the
        // helpers read. The code is bound as a parameter.
        products.setCommandText(QStringLiteral("select ") + SelectColumnList("Componentes")
                                    + QStringLiteral(" from COMPONEN where CODIGO = ?"),
                                {code});
        products.open();
    }
};

}  // namespace

// Registers Lot with the meta-type system, so QList<Lot> can be a test data column read with
// QFETCH.
Q_DECLARE_METATYPE(Lot)

class TestProductData : public QObject {
    Q_OBJECT
private slots:
    void nextProductNumber_data();
    void nextProductNumber();
    void stockTotal_data();
    void stockTotal();
    void stockSumErrorPropagates();
    void acharLab_data();
    void acharLab();
    void openingLot_data();
    void openingLot();
    void openingLotFailureIsReported();
    void loadFiscalRecord_data();
    void loadFiscalRecord();
    void unreachableFiscalDatabaseLeavesRecordClosed();
    void afterScroll_data();
    void afterScroll();
    void afterScrollOnEmptyList();
    void afterScrollOnCodeWiderThanLotCode_data();
    void afterScrollOnCodeWiderThanLotCode();
};

// The highest code is taken by sort order, so AB0123 outranks 000123. When that highest code
// cannot be parsed, no lower code is tried.
void TestProductData::nextProductNumber_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("next");

    QTest::newRow("digits") << QStringList{"000122", "000123"} << true << "000124";
    QTest::newRow("prefix sorts last") << QStringList{"000123", "AB0123"} << true << "AB0124";
    QTest::newRow("one more digit") << QStringList{"009999"} << true << "010000";
    QTest::newRow("prefix, one more digit") << QStringList{"AB9999"} << true << "AB10000";
    QTest::newRow("unusable highest code") << QStringList{"000123", "ABC"} << false << "";
    QTest::newRow("empty table") << QStringList{} << false << "";
}

void TestProductData::nextProductNumber()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, ok);
    QFETCH(QString, next);

    Fixture f;
    for (const QString& code : codes)
        f.addProduct(code, "Produto " + code);
    // The highest code counts whatever the product's group.
    if (!codes.isEmpty())
        f.addProduct("000005", "Materia prima", "MP");

    // Leaving the table untouched when codes is empty keeps the "empty table" row a true empty
    // maximum.
    const HighestCode highest = NextProductNumber(*f.dm);

    QCOMPARE(highest.ok, ok);
    QCOMPARE(NextProductCode(highest), next);
    // The shared query must be closed again afterwards, whatever the result.
    QVERIFY(!f.dm->SQLQuery1.isActive());
}

// The total is the sum of SALDOCORRENTE over this product's lots only, with no filter on expiry or
// place: 10 + 5.5 = 15.5.
void TestProductData::stockTotal_data()
{
    QTest::addColumn<QList<Lot>>("lots");
    QTest::addColumn<double>("total");

    const QDate past(2020, 1, 1), future(2040, 1, 1);
    QTest::newRow("10 and 5.5, whatever expiry or place")
        << QList<Lot>{{"000010", "L1", 10, "EmTransito", past}, {"000010", "L2", 5.5, "Almoxarifado", future}} << 15.5;
    QTest::newRow("no lots") << QList<Lot>{} << 0.0;
    QTest::newRow("other products' lots") << QList<Lot>{{"000011", "L1", 7, "Almoxarifado", future}} << 0.0;
}

void TestProductData::stockTotal()
{
    QFETCH(QList<Lot>, lots);
    QFETCH(double, total);

    Fixture f;
    f.addProduct("000010", "Dipirona");
    f.addProduct("000011", "Outro");
    for (const Lot& lot : lots)
        f.addLot(lot);
    f.openProduct("000010");

    // The total is returned and also written into QDEESTOQUE of the open product row, which is
    // left posted in Browse state.
    const Decimal result = RefreshStockTotal(*f.dm);

    QCOMPARE(result.toDouble(), total);
    ClientDataset& products = *f.dm->Componentes;
    QCOMPARE(products.state(), ClientDataset::Browse);
    QCOMPARE(products.value("QDEESTOQUE").toDouble(), total);
    // Kept in the working copy: the product's save writes it.
    QVERIFY(f.suite.select("select QDEESTOQUE from COMPONEN where CODIGO = '000010'").rows.first().value(0).isNull());
}

void TestProductData::stockSumErrorPropagates()
{
    Fixture f;
    f.addProduct("000010", "Dipirona");
    f.openProduct("000010");
    // Dropping the lots table makes the sum query fail inside both helpers.
    f.suite.execute("drop table ESTLOTE");

    // The database error is not caught; it reaches the caller from both helpers.
    QVERIFY_THROWS_EXCEPTION(fb::Error, RefreshStockTotal(*f.dm));
    // The name was taken before the sum failed.
    QString previousName = QStringLiteral("produto anterior");
    QVERIFY_THROWS_EXCEPTION(fb::Error,
                             ComponentesAfterScrollData(*f.dm, f.fiscalPath, FiscalProductColumns(), &previousName));
    QCOMPARE(previousName, QStringLiteral("Dipirona"));
}

// The laboratory is looked up by the cnpj given, matched against LOJA in TABLAB. No matching row
// gives an empty name, and text with an apostrophe simply matches nothing instead of breaking the
// query.
void TestProductData::acharLab_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("lab");

    QTest::newRow("store with a laboratory") << "12345678000195" << "Laboratorio Matriz";
    QTest::newRow("other store") << "12345678000276" << "Laboratorio Filial";
    QTest::newRow("store without a row") << "99999999000199" << "";
    QTest::newRow("apostrophe") << "1234'; delete" << "";
}

void TestProductData::acharLab()
{
    QFETCH(QString, cnpj);
    QFETCH(QString, lab);

    Fixture f;
    f.suite.execute("insert into TABLAB (LABORATORIO, LOJA) values ('Laboratorio Matriz', '12345678000195')");
    f.suite.execute("insert into TABLAB (LABORATORIO, LOJA) values ('Laboratorio Filial', '12345678000276')");

    QCOMPARE(AcharLab(*f.dm, cnpj), lab);
    // As with the other lookups, the shared query is closed afterwards.
    QVERIFY(!f.dm->SQLQuery1.isActive());
}

// Expiry is ten years after today. From 29 February 2024 the row expects 28 February 2034, since
// 2034 has no leap day.
void TestProductData::openingLot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("lab");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expiry");

    QTest::newRow("store with a laboratory")
        << "Dipirona sodica 500mg" << "12345678000195" << "Laboratorio Matriz" << QDate(2024, 5, 10) << QDate(2034, 5, 10);
    QTest::newRow("store without a laboratory")
        << "Dipirona sodica 500mg" << "99999999000199" << "" << QDate(2024, 5, 10) << QDate(2034, 5, 10);
    QTest::newRow("accented name, leap day")
        << "Pomada ação rápida" << "12345678000195" << "Laboratorio Matriz" << QDate(2024, 2, 29) << QDate(2034, 2, 28);
    QTest::newRow("apostrophe in the name")
        << "Oleo d'agua" << "12345678000195" << "Laboratorio Matriz" << QDate(2024, 5, 10) << QDate(2034, 5, 10);
}

void TestProductData::openingLot()
{
    QFETCH(QString, name);
    QFETCH(QString, cnpj);
    QFETCH(QString, lab);
    QFETCH(QDate, today);
    QFETCH(QDate, expiry);

    Fixture f;
    f.suite.execute("insert into TABLAB (LABORATORIO, LOJA) values ('Laboratorio Matriz', '12345678000195')");
    f.addProduct("000042", name);
    f.openProduct("000042");

    QString message = "untouched";
    // On success the helper returns true and leaves the message as it was.
    QVERIFY(InsertOpeningLot(*f.dm, LotInsertColumns(), cnpj, today, &message));
    QCOMPARE(message, QStringLiteral("untouched"));

    // The lot is read back through the direct attachment, not through the TDM's datasets.
    const fb::Result r = f.suite.select(
        "select DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, CODIGOEAN, FABRICANTE, "
        "VALIDADE, SITUACAO, DENSIDADE, FATORCORRECAO, LABORATORIO, CONTROLADA, PRECOCUSTO, PRECOVENDA, "
        "ESTOQUECUSTO, ESTOQUEVENDA from ESTLOTE");
    QCOMPARE(r.rows.size(), 1);
    const fb::Row& row = r.rows.first();
    auto col = [&](const char* name) { return row.value(r.indexOf(QLatin1String(name))); };
    QCOMPARE(col("DESCRICAO").toString(), name);
    // The opening lot has lot "-", one million units both expected and current, and the store's
    // laboratory as both supplier and laboratory, empty when the store has none.
    QCOMPARE(col("LOTE").toString(), QStringLiteral("-"));
    QCOMPARE(col("FORNECEDOR").toString(), lab);
    QCOMPARE(col("CODIGO").toString(), QStringLiteral("000042"));
    QCOMPARE(col("SALDOPREVISTO").value<Decimal>(), Decimal::fromInt(1000000));
    QCOMPARE(col("SALDOCORRENTE").value<Decimal>(), Decimal::fromInt(1000000));
    QCOMPARE(col("UNIDADE").toString(), QStringLiteral("cx"));
    QCOMPARE(col("CODIGOEAN").toString(), QStringLiteral("7891234567895"));
    QCOMPARE(col("FABRICANTE").toString(), QString(""));
    // FABRICANTE is written as an empty string, not left NULL.
    QVERIFY(!col("FABRICANTE").isNull());
    QCOMPARE(col("VALIDADE").toDate(), expiry);
    QCOMPARE(col("SITUACAO").toString(), QStringLiteral("Estoque"));
    QCOMPARE(col("DENSIDADE").value<Decimal>(), Decimal::fromInt(1));
    QCOMPARE(col("FATORCORRECAO").value<Decimal>(), Decimal::fromInt(1));
    QCOMPARE(col("LABORATORIO").toString(), lab);
    QCOMPARE(col("CONTROLADA").toString(), QStringLiteral("Não"));
    // Prices and stock values are left unset, so each column is either absent from the result or
    // NULL.
    for (const char* empty : {"PRECOCUSTO", "PRECOVENDA", "ESTOQUECUSTO", "ESTOQUEVENDA"})
        QVERIFY2(!col(empty).isValid() || col(empty).isNull(), empty);
    QVERIFY(!f.dm->SQLQuery1.isActive());
}

void TestProductData::openingLotFailureIsReported()
{
    Fixture f;
    f.addProduct("000042", "Pomada ação rápida");
    f.openProduct("000042");
    QString message;
    QVERIFY(InsertOpeningLot(*f.dm, LotInsertColumns(), "99999999000199", QDate(2024, 5, 10), &message));

    // The same lot again: the lot key (name, lot, supplier) is taken.
    QVERIFY(!InsertOpeningLot(*f.dm, LotInsertColumns(), "99999999000199", QDate(2024, 5, 10), &message));
    // The failure comes back as false plus a message rather than as an exception. The name appears
    // in single quotes inside double quotes.
    QCOMPARE(message, QStringLiteral("Erro ao tentar incluir estoque para \"'Pomada ação rápida'\". Insira o estoque "
                                     "manualmente acessando a \"Tela Posição Atual do Estoque\"."));
    QVERIFY(!f.dm->SQLQuery1.isActive());
}

// CODIGO_INTERNO is matched as exact text: "123" does not find "000123", and an apostrophe in the
// code is matched literally.
void TestProductData::loadFiscalRecord_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("id");  // 0: no record

    QTest::newRow("leading zeros kept") << "000123" << 1;
    QTest::newRow("same number without zeros") << "123" << 2;
    QTest::newRow("apostrophe") << "12'3" << 3;
    QTest::newRow("no record") << "000999" << 0;
    QTest::newRow("apostrophe, no record") << "' or '1'='1" << 0;
}

void TestProductData::loadFiscalRecord()
{
    QFETCH(QString, code);
    QFETCH(int, id);

    Fixture f;
    f.addFiscalRow(1, "000123");
    f.addFiscalRow(2, "123");
    f.addFiscalRow(3, "12'3");

    // The fiscal record opens in Produto, on the fiscal database.
    LoadFiscalRecord(*f.dm, FiscalProductColumns(), code);

    ClientDataset& produto = *f.dm->Produto;
    QVERIFY(produto.isActive());
    // Produto stays open even when nothing matches, with zero rows.
    QCOMPARE(produto.recordCount(), id ? 1 : 0);
    if (id)
        QCOMPARE(produto.value("ID").toInt(), id);
    // The field list comes from FiscalProductColumns, so it is the same 59 fields whether or not a
    // row was found.
    QCOMPARE(produto.fieldDefs().size(), 59);
}

void TestProductData::unreachableFiscalDatabaseLeavesRecordClosed()
{
    Fixture f;
    f.addFiscalRow(1, "000123");
    LoadFiscalRecord(*f.dm, FiscalProductColumns(), "000123");
    QVERIFY(f.dm->Produto->isActive());

    // Pointing the second connection at a file that does not exist makes the next load fail.
    f.dm->SQLConnection2->setLocation(testdb::tempDir() + "/nao-existe.fdb");
    // The failure is not thrown. Produto ends closed instead, dropping the record loaded before.
    LoadFiscalRecord(*f.dm, FiscalProductColumns(), "000123");

    QVERIFY(!f.dm->Produto->isActive());
}

// Only the group REVI marks a product inactive; any other spelling, REV-I included, counts as
// active. Without a fiscal path, Produto is not opened.
void TestProductData::afterScroll_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("withFiscal");
    QTest::addColumn<bool>("active");

    QTest::newRow("active") << "REV" << true << true;
    QTest::newRow("inactive") << "REVI" << true << false;
    QTest::newRow("other spelling stays active") << "REV-I" << true << true;
    QTest::newRow("no fiscal database") << "REV" << false << true;
}

void TestProductData::afterScroll()
{
    QFETCH(QString, group);
    QFETCH(bool, withFiscal);
    QFETCH(bool, active);

    Fixture f(withFiscal);
    // The 70-character name must come back in full as the previous product name.
    const QString name = QString(70, u'x');
    f.addProduct("000007", name, group);
    f.addLot({"000007", "L1", 3, "Almoxarifado", QDate(2030, 1, 1)});
    f.addLot({"000007", "L2", 4, "Terceiros", QDate(2030, 1, 1)});
    f.addFiscalRow(9, "000007");
    f.openProduct("000007");

    // One call refreshes the stock total and opens the product's lots in ESTLOTE. Given a fiscal
    // path, it also loads the fiscal record.
    const AfterScrollResult r =
        ComponentesAfterScrollData(*f.dm, withFiscal ? f.fiscalPath : QString(), FiscalProductColumns());

    QCOMPARE(r.previousProductName, name);
    QCOMPARE(r.productActive, active);
    QVERIFY(r.hasRows);
    // The two lots add up to 3 + 4 = 7.
    QCOMPARE(f.dm->Componentes->value("QDEESTOQUE").toDouble(), 7.0);
    QVERIFY(f.dm->ESTLOTE->isActive());
    QCOMPARE(f.dm->ESTLOTE->recordCount(), 2);
    QCOMPARE(f.dm->Produto->isActive(), withFiscal);
    if (withFiscal)
        QCOMPARE(f.dm->Produto->value("ID").toInt(), 9);
}

// With no product row, hasRows is false, no name is taken and the fiscal record stays closed, yet
// ESTLOTE is still opened, empty.
void TestProductData::afterScrollOnEmptyList()
{
    Fixture f;
    f.openProduct("000404");

    const AfterScrollResult r = ComponentesAfterScrollData(*f.dm, f.fiscalPath, FiscalProductColumns());

    QVERIFY(!r.hasRows);
    QCOMPARE(r.previousProductName, QString());
    QVERIFY(!f.dm->Produto->isActive());
    QVERIFY(f.dm->ESTLOTE->isActive());
}

void TestProductData::afterScrollOnCodeWiderThanLotCode_data()
{
    // Product codes hold 20 characters, the lots' CODIGO 13.
    QTest::addColumn<QString>("code");
    QTest::newRow("14 characters") << QString(14, u'7');
    QTest::newRow("20 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
}

// First 000007 fills ESTLOTE with its one lot. Switching to the wider code then shows that those
// rows are replaced, not kept.
void TestProductData::afterScrollOnCodeWiderThanLotCode()
{
    QFETCH(QString, code);
    Fixture f;
    f.addProduct("000007", "Com lotes");
    f.addLot({"000007", "L1", 3, "Almoxarifado", QDate(2030, 1, 1)});
    f.addProduct(code, "Código longo");
    f.openProduct("000007");
    ComponentesAfterScrollData(*f.dm, f.fiscalPath, FiscalProductColumns());
    QCOMPARE(f.dm->ESTLOTE->recordCount(), 1);

    // The long code cannot be in ESTLOTE: no lots, stock 0, and the lots of
    // the product shown before are gone.
    f.dm->Componentes->close();
    f.openProduct(code);
    QString previousName;
    // The out parameter and the result carry the same name.
    const AfterScrollResult r = ComponentesAfterScrollData(*f.dm, f.fiscalPath, FiscalProductColumns(), &previousName);
    QCOMPARE(previousName, QStringLiteral("Código longo"));
    QCOMPARE(r.previousProductName, previousName);
    QVERIFY(r.hasRows);
    QCOMPARE(f.dm->Componentes->value("QDEESTOQUE").toDouble(), 0.0);
    QVERIFY(f.dm->ESTLOTE->isActive());
    QCOMPARE(f.dm->ESTLOTE->recordCount(), 0);
}

QTEST_GUILESS_MAIN(TestProductData)
#include "tst_productdata.moc"
