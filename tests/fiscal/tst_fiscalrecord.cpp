// The product's record in the fiscal point of sale, without a window, on
// fresh suite and fiscal databases: the checks before the NFC-e panel opens,
// the row created or found, the valid-lot stock, the lists, the failures
// told to the user, and the mirror after each product post.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/ProductData.h"
#include "data/WriteThrough.h"
#include "fiscal/FiscalMirror.h"
#include "fiscal/FiscalRecord.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace fiscal;

namespace {

// The product code used unless a test names another; fiscalRow and addLot default to it.
const QString kCode = QStringLiteral("000123");
// A fixed day passed to OpenFiscalRecord, so lot validity is judged without reading the clock.
const QDate kToday(2026, 3, 10);

// One ESTLOTE row: lot number, current balance (SALDOCORRENTE), the place held in LABORATORIO, and
// the expiry date.
struct Lot {
    QString lote;
    double saldo;
    QString laboratorio;
    QDate validade;
};

// A data module on fresh suite and fiscal databases, with the rules the
// program attaches (the mirror among them unless told) and the after-scroll's
// data part, so that a product becoming current loads its fiscal record and
// posts its stock total as the screen does.
struct Fx {
    // Every Fx gets its own fresh copies, so no test sees rows written by another.
    QString suitePath = testdb::freshCopy("suite");
    QString fiscalPath = testdb::freshCopy("fiscal");
    SuiteSettings settings;
    std::unique_ptr<TDM> dm;
    fb::Attachment suite, fiscalDb;

    explicit Fx(bool mirror = true, bool refresh = true, const QString& fiscalLocation = QString())
    {
        // QString() picks the fresh fiscal copy. A non-null string, the empty one included, is
        // used as the configured path as given.
        settings.fiscalDatabasePath = fiscalLocation.isNull() ? fiscalPath : fiscalLocation;
        dm = std::make_unique<TDM>(settings, testdb::tempDir());
        // The data module's suite connection is pointed at this test's copy.
        dm->SQLConnection1->setLocation(suitePath);
        WriteThroughContext ctx;
        if (mirror)
            ctx.fiscalMirror = [d = dm.get()](ClientDataset&) { MirrorProductToFiscal(*d); };
        AttachWriteThrough(*dm, ctx);
        if (refresh)
            QObject::connect(dm->Componentes, &ClientDataset::afterScroll, dm.get(), [this](ClientDataset&) {
                ComponentesAfterScrollData(*dm, settings.fiscalDatabasePath, FiscalProductColumns());
            });
        // The test's own attachments, used to seed rows and read the outcome apart from the data
        // module.
        suite.connect(suitePath);
        fiscalDb.connect(fiscalPath);
    }

    void addProduct(const QString& code, const QString& name, const QString& group = QStringLiteral("REV"),
                    double price = 12.5, const QString& pdv = QStringLiteral("AGUA OXIG 10V"))
    {
        // Every product gets the same bar code and unit 'FR', the values okFields also returns.
        suite.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, DCB, EXCIPIENTE4, PRECOR) "
                                     "values (?, ?, ?, 'FR', '7891234567895', ?, ?)"),
                      {code, name, group, pdv, price});
    }
    void addLot(const Lot& lot, const QString& code = kCode)
    {
        suite.execute(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOCORRENTE, "
                                     "LABORATORIO, VALIDADE) values ('Produto', ?, 'Fornecedor', ?, ?, ?, ?)"),
                      {lot.lote, code, lot.saldo, lot.laboratorio, lot.validade});
    }
    void fiscalSql(const QString& sql, const QVariantList& params = {}) { fiscalDb.execute(sql, params); }
    // The product list on the products given, the first one current.
    void openProducts(const QStringList& codes)
    {
        ClientDataset& products = *dm->Componentes;
        // One "?" per code, e.g. three codes give "in (?,?,?)". Ordering by CODIGO makes the
        // lowest code current on open, which fires afterScroll when refresh is on.
        products.setCommandText(QStringLiteral("select ") + SelectColumnList("Componentes")
                                    + QStringLiteral(" from COMPONEN where CODIGO in (")
                                    + QStringList(codes.size(), QStringLiteral("?")).join(u',')
                                    + QStringLiteral(") order by CODIGO"),
                                QVariantList(codes.begin(), codes.end()));
        products.open();
    }
    void openProduct(const QString& code = kCode) { openProducts({code}); }
    // Leaves the product list on this product without loading its fiscal
    // record or posting it (as after "&Novo", which reloads nothing).
    FiscalOpenOutcome open(const ProductFieldTexts& fields = okFields(), const QLocale& locale = QLocale::c())
    {
        // kToday is passed in so the valid-lot stock is computed against the fixed day.
        return OpenFiscalRecord(*dm, settings, FiscalProductColumns(), fields, locale, kToday);
    }
    static ProductFieldTexts okFields()
    {
        // Bar code, name, unit and sale price, in the order ProductFieldTexts takes them. "12.50"
        // parses in the default C locale.
        return {QStringLiteral("7891234567895"), QStringLiteral("Agua"), QStringLiteral("FR"), QStringLiteral("12.50")};
    }

    int fiscalRows() { return fiscalDb.select(QStringLiteral("select count(*) from PRODUTO")).rows[0][0].toInt(); }
    // Every column of a code's fiscal row, by name ("" map when none).
    QVariantMap fiscalRow(const QString& code = kCode)
    {
        // Looked up by CODIGO_INTERNO; the map is keyed by the result's column names.
        const fb::Result r =
            fiscalDb.select(QStringLiteral("select * from PRODUTO where CODIGO_INTERNO = ?"), {code});
        QVariantMap row;
        if (r.rows.isEmpty())
            return row;
        for (int i = 0; i < r.columns.size(); ++i)
            row.insert(r.columns[i].name, r.rows[0][i]);
        return row;
    }
    // Changes with every write of the row, even one that changes no value.
    qint64 rowVersion(const QString& code)
    {
        // RDB$RECORD_VERSION is Firebird's per-record version; a missing row reads as 0.
        return fiscalDb.select(QStringLiteral("select RDB$RECORD_VERSION from PRODUTO where CODIGO_INTERNO = ?"), {code})
            .rows.value(0).value(0).toLongLong();
    }
};

QString text(const QVariant& v)
{
    return v.toString();
}

double number(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble();
}

}  // namespace

// Lets QTest data columns hold Lot lists and CheckFocus values.
Q_DECLARE_METATYPE(Lot)
Q_DECLARE_METATYPE(fiscal::CheckFocus)

class tst_FiscalRecord : public QObject {
    Q_OBJECT

private slots:
    // Every message the code under test shows goes to this scripted recorder; init clears it
    // before each function and data row.
    void initTestCase() { Messages::setCurrent(&messages); }
    void init() { messages.clear(); }

    void createdRow_data();
    void createdRow();
    void validLotStock_data();
    void validLotStock();
    void existingRowChangesOnlyTheFiveColumns();
    void listsAreRebuiltFromProduto();
    void checks_data();
    void checks();
    void unreachableFiscalDatabase();
    void failureAfterTheLoad_data();
    void failureAfterTheLoad();

    void mirror_data();
    void mirror();
    void browsingWritesOnlyWhatDiffers();
    void mirrorSkipsAProductWithoutItsRow();
    void withoutFiscalDatabaseNothingIsWritten();

private:
    ScriptedMessages messages;
};

// --- opening the panel -----------------------------------------------------

void tst_FiscalRecord::createdRow_data()
{
    // The new ID is the highest existing ID plus one (1 on an empty table); ATIVO is "N" only for
    // the group spelled exactly "REVI".
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<int>>("existingIds");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ativo");

    QTest::newRow("empty table") << "REV" << QList<int>{} << 1 << "S";
    QTest::newRow("highest id plus one") << "REV" << QList<int>{3, 7} << 8 << "S";
    QTest::newRow("inactive REVI") << "REVI" << QList<int>{} << 1 << "N";
    QTest::newRow("REV-I is not REVI") << "REV-I" << QList<int>{} << 1 << "S";
}

void tst_FiscalRecord::createdRow()
{
    QFETCH(QString, group);
    QFETCH(QList<int>, existingIds);
    QFETCH(int, id);
    QFETCH(QString, ativo);

    Fx f;
    // The seeded rows use codes X3 and X7, so none of them is the product's row.
    for (int other : existingIds)
        f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO) values (?, 1, ?)"),
                    {other, QStringLiteral("X%1").arg(other)});
    f.addProduct(kCode, QStringLiteral("Água Oxigenada 10 volumes"), group, 12.5);
    f.openProduct();
    // Becoming current creates nothing: rows come from the panel only.
    QVERIFY(f.fiscalRow().isEmpty());

    const FiscalOpenOutcome out = f.open();

    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(out.show);
    QVERIFY(out.created);
    // The opened record is left in Edit for the panel's fields.
    QCOMPARE(f.dm->Produto->state(), ClientDataset::Edit);
    const QVariantMap row = f.fiscalRow();
    QCOMPARE(row.value("ID").toInt(), id);
    QCOMPARE(row.value("ID_UNIDADE_PRODUTO").toInt(), 1);
    // A created row starts with CSOSN "202", IAT "A", IPPT "T" and ECF_ICMS_ST "FF".
    QCOMPARE(text(row.value("CSOSN")), "202");
    QCOMPARE(text(row.value("IAT")), "A");
    QCOMPARE(text(row.value("IPPT")), "T");
    QCOMPARE(text(row.value("ECF_ICMS_ST")), "FF");
    QCOMPARE(text(row.value("ATIVO")), ativo);
    QCOMPARE(text(row.value("GTIN")), "7891234567895");
    QCOMPARE(text(row.value("NOME")), "Água Oxigenada 10 volumes");
    QCOMPARE(text(row.value("DESCRICAO")), "Água Oxigenada 10 volumes");
    QCOMPARE(text(row.value("DESCRICAO_PDV")), "AGUA OXIG 10V");
    QCOMPARE(number(row.value("VALOR_VENDA")), 12.5);
    // No lots were added, so the stock is 0.
    QCOMPARE(number(row.value("QTD_ESTOQUE")), 0.0);
    // Only one row is added to those seeded.
    QCOMPARE(f.fiscalRows(), existingIds.size() + 1);
}

void tst_FiscalRecord::validLotStock_data()
{
    QTest::addColumn<QList<Lot>>("lots");
    QTest::addColumn<double>("stock");

    // Stock is the sum of SALDOCORRENTE over the product's lots expiring on or after today and not
    // held in EmTransito, Terceiros or Controle Qualidade; e.g. 5 today + 2.5 later = 7.5.
    const QDate yesterday = kToday.addDays(-1), later = kToday.addYears(1);
    QTest::newRow("expiring today counts")
        << QList<Lot>{{"L1", 5, "Almoxarifado", kToday}, {"L2", 2.5, "Loja 1", later}} << 7.5;
    QTest::newRow("expired yesterday does not")
        << QList<Lot>{{"L1", 5, "Almoxarifado", yesterday}, {"L2", 2, "Almoxarifado", later}} << 2.0;
    QTest::newRow("in transit, third parties, quality control never")
        << QList<Lot>{{"L1", 5, "EmTransito", later},
                      {"L2", 6, "Terceiros", later},
                      {"L3", 7, "Controle Qualidade", later},
                      {"L4", 1, "Almoxarifado", later}}
        << 1.0;
    QTest::newRow("no qualifying lot") << QList<Lot>{{"L1", 5, "Terceiros", later}} << 0.0;
}

void tst_FiscalRecord::validLotStock()
{
    QFETCH(QList<Lot>, lots);
    QFETCH(double, stock);

    Fx f;
    f.addProduct(kCode, QStringLiteral("Agua"));
    for (const Lot& lot : lots)
        f.addLot(lot);
    // Another product's lot never counts.
    f.addLot({"L9", 100, "Almoxarifado", kToday.addYears(1)}, QStringLiteral("000124"));
    f.openProduct();

    // The stock is written when the row is created by opening the panel.
    QVERIFY(f.open().show);

    QCOMPARE(number(f.fiscalRow().value("QTD_ESTOQUE")), stock);
}

void tst_FiscalRecord::existingRowChangesOnlyTheFiveColumns()
{
    // No mirror and no refresh: only what the panel's opening writes shows.
    Fx f(false, false);
    // The suite holds a new name, price and point-of-sale text, and a lot of 10 that would count
    // as stock.
    f.addProduct(kCode, QStringLiteral("Agua Oxigenada"), QStringLiteral("REV"), 9.99, QStringLiteral("AGUA NOVA"));
    f.addLot({"L1", 10, "Almoxarifado", kToday.addYears(1)});
    f.fiscalSql(QStringLiteral(
        "insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, GTIN, CODIGO_INTERNO, NOME, DESCRICAO, DESCRICAO_PDV, "
        "VALOR_VENDA, QTD_ESTOQUE, IAT, IPPT, NCM, CSOSN, CST, CFOP, ECF_ICMS_ST, ATIVO, HASH, TAXA_ICMS) values "
        "(5, 1, '111', '000123', 'Velho', 'Velho', 'VELHO', 1, 0, 'T', 'P', '30049099', '101', '060', '5405', 'II', "
        "'N', 'abc', 18)"));
    // Taken before openProduct, although with refresh off becoming current writes nothing anyway.
    const QVariantMap before = f.fiscalRow();
    f.openProduct();

    const FiscalOpenOutcome out = f.open();

    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(out.show);
    QVERIFY(!out.created);
    // The lists are not rebuilt when the row already existed.
    QVERIFY(!out.listsRebuilt);
    QCOMPARE(f.dm->Produto->state(), ClientDataset::Edit);
    // take() removes the five written columns, leaving the rest to compare with the row as seeded.
    QVariantMap after = f.fiscalRow();
    QCOMPARE(text(after.take("GTIN")), "7891234567895");
    QCOMPARE(text(after.take("NOME")), "Agua Oxigenada");
    QCOMPARE(text(after.take("DESCRICAO")), "Agua Oxigenada");
    QCOMPARE(text(after.take("DESCRICAO_PDV")), "AGUA NOVA");
    QCOMPARE(number(after.take("VALOR_VENDA")), 9.99);
    QVariantMap rest = before;
    for (const char* changed : {"GTIN", "NOME", "DESCRICAO", "DESCRICAO_PDV", "VALOR_VENDA"})
        rest.remove(QLatin1String(changed));
    // IAT "T", ATIVO "N" and a stored stock of 0 among them.
    QCOMPARE(after, rest);
    QCOMPARE(f.fiscalRows(), 1);
}

void tst_FiscalRecord::listsAreRebuiltFromProduto()
{
    Fx f;
    // Lists are the distinct non-null values found in PRODUTO; row B's NULLs add nothing to CSOSN
    // or CST.
    f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, CFOP, CSOSN, CST) "
                               "values (1, 1, 'A', '5405', '500', '060')"));
    f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, CFOP, CSOSN, CST) "
                               "values (2, 1, 'B', '5102', NULL, NULL)"));
    f.addProduct(kCode, QStringLiteral("Agua"));
    f.openProduct();

    FiscalOpenOutcome out = f.open();

    QVERIFY(out.listsRebuilt);
    // Sorted because only the values offered are checked, not their order.
    std::sort(out.cfops.begin(), out.cfops.end());
    std::sort(out.csosns.begin(), out.csosns.end());
    QCOMPARE(out.cfops, (QStringList{"5102", "5405"}));
    // The created row's own "202" is offered; the initial codes are gone.
    QCOMPARE(out.csosns, (QStringList{"202", "500"}));
    QCOMPARE(out.csts, (QStringList{"060"}));
}

void tst_FiscalRecord::checks_data()
{
    // The checks run in the order of the columns: bar code, name, unit, price. The first that
    // fails sets the message and the focus, and no row is written.
    QTest::addColumn<QStringList>("texts");  // bar code, name, unit, sale price
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::addColumn<CheckFocus>("focus");

    const QStringList ok = {"7891234567895", "Agua", "FR", "12,50"};
    auto with = [&ok](int i, const QString& t) {
        QStringList l = ok;
        l[i] = t;
        return l;
    };
    QTest::newRow("bar code first") << QStringList{"", "", "", "0"} << "pt_BR" << kBarCodeRequired
                                    << CheckFocus::BarCode;
    // A bar code of spaces passes, so the empty name is the first failure.
    QTest::newRow("blanks count as filled") << QStringList{"  ", "", "", ""} << "pt_BR" << kNameRequired
                                            << CheckFocus::Name;
    QTest::newRow("unit") << with(2, "") << "pt_BR" << kUnitRequired << CheckFocus::Unit;
    QTest::newRow("price 0") << with(3, "0") << "pt_BR" << kPriceNotPositive << CheckFocus::UnitCost;
    QTest::newRow("price 0,00") << with(3, "0,00") << "pt_BR" << kPriceNotPositive << CheckFocus::UnitCost;
    QTest::newRow("price 0.00") << with(3, "0.00") << "C" << kPriceNotPositive << CheckFocus::UnitCost;
    // "0.00" read in pt_BR is still not a positive price.
    QTest::newRow("price 0.00 in Brazil") << with(3, "0.00") << "pt_BR" << kPriceNotPositive << CheckFocus::UnitCost;
    QTest::newRow("negative") << with(3, "-1,00") << "pt_BR" << kPriceNotPositive << CheckFocus::UnitCost;
    QTest::newRow("empty price") << with(3, "") << "pt_BR" << kPriceNotPositive << CheckFocus::UnitCost;
    QTest::newRow("all filled") << ok << "pt_BR" << QString() << CheckFocus::None;
    // "1.234,56" parses in pt_BR as a positive price, so every check passes.
    QTest::newRow("thousands") << with(3, "1.234,56") << "pt_BR" << QString() << CheckFocus::None;
}

void tst_FiscalRecord::checks()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, locale);
    QFETCH(QString, message);
    QFETCH(CheckFocus, focus);

    Fx f;
    f.addProduct(kCode, QStringLiteral("Agua"));
    f.openProduct();

    const FiscalOpenOutcome out = f.open({texts[0], texts[1], texts[2], texts[3]}, QLocale(locale));

    QCOMPARE(out.focus, focus);
    // show is true only when no check failed.
    QCOMPARE(out.show, focus == CheckFocus::None);
    if (message.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
        // Passing every check creates the product's row.
        QCOMPARE(f.fiscalRows(), 1);
        return;
    }
    QCOMPARE(messages.boxes().size(), 1);
    QCOMPARE(messages.boxes()[0].kind, Messages::Kind::Warning);
    QCOMPARE(messages.boxes()[0].caption, "Dados ECF");
    QCOMPARE(messages.boxes()[0].text, message);
    // Failing a check writes no row.
    QCOMPARE(f.fiscalRows(), 0);
}

void tst_FiscalRecord::unreachableFiscalDatabase()
{
    // A fiscal path inside a folder that does not exist, so the fiscal database cannot be reached.
    Fx f(true, true, testdb::tempDir() + QStringLiteral("/nao-existe/PAFECF.FDB"));
    f.addProduct(kCode, QStringLiteral("Agua"));
    f.openProduct();

    const FiscalOpenOutcome out = f.open();

    QVERIFY(!out.show);
    QCOMPARE(messages.texts(), QStringList{kFiscalTableUnavailable});
    // The message holds a carriage return, so it spans more than one line.
    QVERIFY(kFiscalTableUnavailable.contains(u'\r'));
}

void tst_FiscalRecord::failureAfterTheLoad_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<bool>("longPath");

    QTest::newRow("no fiscal system") << "" << false;
    // A non-empty system name switches the message to one naming the database path.
    QTest::newRow("fiscal system named") << "TALVEXA" << false;
    QTest::newRow("long path cut") << "TALVEXA" << true;
}

void tst_FiscalRecord::failureAfterTheLoad()
{
    QFETCH(QString, systemName);
    QFETCH(bool, longPath);

    Fx f;
    // A point of sale of another version: the record's select fails, the
    // row's own insert and look-up do not.
    f.fiscalSql(QStringLiteral("alter table PRODUTO drop COFINS_ALIQUOTA"));
    f.settings.fiscalSystemName = systemName;
    if (longPath)
        f.settings.fiscalDatabasePath = QStringLiteral("127.0.0.1:") + QString(150, u'x');
    // The second connection is pointed at the real fiscal copy, and the count at the end shows the
    // row still reaches it in the long-path case.
    f.dm->SQLConnection2->setLocation(f.fiscalPath);
    f.addProduct(kCode, QStringLiteral("Agua"));
    f.openProduct();

    const FiscalOpenOutcome out = f.open();

    QVERIFY(!out.show);
    QString expected = kFiscalSystemDisabled;
    if (!systemName.isEmpty()) {
        expected = (QStringLiteral("Não foi possível acessar o banco de dados \"") + f.settings.fiscalDatabasePath
                    + QStringLiteral("\"!"))
                       .left(145);
    }
    QCOMPARE(messages.texts(), QStringList{expected});
    // Only the long path reaches the 145-character cut.
    QCOMPARE(expected.size() == 145, longPath);
    // What was written before stays.
    QCOMPARE(f.fiscalRows(), 1);
}

// --- the mirror --------------------------------------------------------------

void tst_FiscalRecord::mirror_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("ativo");

    // ATIVO is "N" only when the group is exactly "REVI".
    QTest::newRow("active") << "REV" << "S";
    QTest::newRow("REVI inactive") << "REVI" << "N";
    QTest::newRow("REV-I active") << "REV-I" << "S";
}

void tst_FiscalRecord::mirror()
{
    QFETCH(QString, group);
    QFETCH(QString, ativo);

    Fx f;
    f.addProduct(kCode, QStringLiteral("Agua"));
    // IAT, NCM and stock are set here to show that the mirror leaves them alone.
    f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, IAT, NCM, QTD_ESTOQUE) "
                               "values (4, 1, '000123', 'T', '30049099', 3)"));
    f.openProduct();

    ClientDataset& products = *f.dm->Componentes;
    products.edit();
    products.setValue("COMPONENTE", QStringLiteral("Água Boricada 3%"));
    products.setValue("EXCIPIENTE4", QStringLiteral("AGUA BORICADA"));
    products.setValue("DCB", QStringLiteral("789000000001"));
    products.setValue("PRECOR", 7.25);
    products.setValue("GRUPO", group);
    // Posting fires the write-through, whose mirror updates the existing fiscal row.
    products.post();

    const QVariantMap row = f.fiscalRow();
    QCOMPARE(text(row.value("NOME")), "Água Boricada 3%");
    QCOMPARE(text(row.value("DESCRICAO")), "Água Boricada 3%");
    QCOMPARE(text(row.value("DESCRICAO_PDV")), "AGUA BORICADA");
    QCOMPARE(text(row.value("GTIN")), "789000000001");
    QCOMPARE(number(row.value("VALOR_VENDA")), 7.25);
    QCOMPARE(text(row.value("ATIVO")), ativo);
    // Columns outside those the product carries keep what was seeded.
    QCOMPARE(text(row.value("IAT")), "T");
    QCOMPARE(text(row.value("NCM")), "30049099");
    QCOMPARE(number(row.value("QTD_ESTOQUE")), 3.0);
    // The product's own change waits for its save.
    QCOMPARE(f.suite.select("select COMPONENTE from COMPONEN where CODIGO = ?", {kCode}).rows[0][0].toString(),
             "Agua");
}

void tst_FiscalRecord::browsingWritesOnlyWhatDiffers()
{
    Fx f;
    const QStringList codes = {"000001", "000002", "000003"};
    for (const QString& code : codes) {
        // The price has nine decimals; the fiscal rows hold it rounded to six (10.123457), which
        // counts as equal.
        f.addProduct(code, QStringLiteral("Produto ") + code, QStringLiteral("REV"), 10.123456789);
        // Up to date but for 000002, whose price changed in the suite.
        f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, GTIN, NOME, "
                                   "DESCRICAO, DESCRICAO_PDV, VALOR_VENDA, ATIVO) values (?, 1, ?, '7891234567895', "
                                   "?, ?, 'AGUA OXIG 10V', ?, 'S')"),
                    {code.toInt(), code, QStringLiteral("Produto ") + code, QStringLiteral("Produto ") + code,
                     code == QLatin1String("000002") ? 9.0 : 10.123457});
    }
    // Taken before browsing, so any write made by making a product current shows as a new version.
    QHash<QString, qint64> versions;
    for (const QString& code : codes)
        versions[code] = f.rowVersion(code);

    f.openProducts(codes);
    ClientDataset& products = *f.dm->Componentes;
    // next, next and first make each product current in turn, firing afterScroll each time.
    products.next();
    products.next();
    products.first();

    QCOMPARE(f.rowVersion("000001"), versions["000001"]);
    QCOMPARE(f.rowVersion("000003"), versions["000003"]);
    // Only 000002 differs (9.0 against 10.123457), so only its row is written, with the
    // six-decimal price.
    QVERIFY(f.rowVersion("000002") != versions["000002"]);
    QCOMPARE(number(f.fiscalRow("000002").value("VALOR_VENDA")), 10.123457);
}

void tst_FiscalRecord::mirrorSkipsAProductWithoutItsRow()
{
    Fx f;
    f.addProduct(kCode, QStringLiteral("Agua"));
    f.addProduct("000124", QStringLiteral("Outro"));
    f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, NOME) "
                               "values (1, 1, '000123', 'Agua')"));
    f.openProduct();
    // Produto still holds 000123's record when the new product is appended.
    QCOMPARE(f.dm->Produto->recordCount(), 1);
    const qint64 version = f.rowVersion(kCode);

    // A new product is appended while the record of the one before is loaded.
    ClientDataset& products = *f.dm->Componentes;
    products.append();
    products.setValue("CODIGO", QStringLiteral("000125"));
    products.setValue("COMPONENTE", QStringLiteral("Novo"));
    // The post of 000125 must not be written into the 000123 row that is still loaded.
    products.post();
    // And a product without a row becomes current.
    f.openProduct("000124");
    products.edit();
    products.setValue("COMPONENTE", QStringLiteral("Outro nome"));
    // 000124 has no fiscal row, so its post writes nothing and creates no row.
    products.post();

    QCOMPARE(f.rowVersion(kCode), version);
    QCOMPARE(text(f.fiscalRow().value("NOME")), "Agua");
    // The 000123 row's version and name are unchanged, and no row was added.
    QCOMPARE(f.fiscalRows(), 1);
}

void tst_FiscalRecord::withoutFiscalDatabaseNothingIsWritten()
{
    // With no fiscal path configured, the product's record is never opened.
    Fx f(true, true, QStringLiteral(""));
    f.addProduct(kCode, QStringLiteral("Agua"));
    f.fiscalSql(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, NOME) "
                               "values (1, 1, '000123', 'Agua')"));
    const qint64 version = f.rowVersion(kCode);
    f.openProduct();
    ClientDataset& products = *f.dm->Componentes;
    products.edit();
    products.setValue("COMPONENTE", QStringLiteral("Outro nome"));
    products.post();

    // Produto stays closed, and the post leaves the existing row's version as it was.
    QVERIFY(!f.dm->Produto->isActive());
    QCOMPARE(f.rowVersion(kCode), version);
}

QTEST_MAIN(tst_FiscalRecord)
#include "tst_fiscalrecord.moc"
