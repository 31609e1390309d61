// The bulk fiscal migration without a window, on fresh suite and fiscal
// databases: the rows written, the products that fail and the report, the
// refused delete, the report that cannot be written, and the point of sale
// never seeing a half-loaded table.
#include "base/Decimal.h"
#include "base/Messages.h"
#include "base/Settings.h"
#include "base/Win1252.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "fiscal/FiscalMigration.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

using namespace fiscal;

namespace {

// One COMPONEN row. dcb and pdv are QVariant so a test can leave them null, and group defaults to
// REV, unlike the REVI rows the tests treat as inactive.
struct Product {
    QString code;
    QString name;
    QVariant dcb;
    QVariant pdv;
    double price;
    QString group = QStringLiteral("REV");
};

struct Fx {
    QString suitePath = testdb::freshCopy("suite");
    QString fiscalPath = testdb::freshCopy("fiscal");
    // The counter gives each Fx its own report file name in the temporary folder.
    QString report = QDir(testdb::tempDir()).filePath(QStringLiteral("InsProduto-%1.txt").arg(++serial));
    std::unique_ptr<TDM> dm;
    fb::Attachment suite, fiscalDb;
    // static inline makes one counter shared by every Fx in the process.
    static inline int serial = 0;

    Fx()
    {
        SuiteSettings settings;
        settings.fiscalDatabasePath = fiscalPath;
        dm = std::make_unique<TDM>(settings, testdb::tempDir());
        dm->SQLConnection1->setLocation(suitePath);
        suite.connect(suitePath);
        fiscalDb.connect(fiscalPath);
    }
    void add(const Product& p)
    {
        // dcb goes to DCB, which the tests read back as the GTIN. pdv goes to EXCIPIENTE4, the
        // short description.
        suite.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB, EXCIPIENTE4, PRECOR) "
                                     "values (?, ?, ?, ?, ?, ?)"),
                      {p.code, p.name, p.group, p.dcb, p.pdv, p.price});
    }
    void oldFiscalRow(int id, const QString& code)
    {
        // Old rows are all named 'antigo', so a later query can count the rows left from before
        // the migration.
        fiscalDb.execute(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, NOME) "
                                        "values (?, 1, ?, 'antigo')"),
                         {id, code});
    }
    MigrationOutcome migrate(const MigrationValues& v = values(),
                             const std::function<void(const MigrationProgress&)>& progress = {})
    {
        return MigrateFiscalProducts(*dm, report, v, progress);
    }
    static MigrationValues values()
    {
        MigrationValues v;
        v.cst = QStringLiteral("000");
        v.ncm = QStringLiteral("40129010");
        v.iat = QStringLiteral("A");
        v.ippt = QStringLiteral("T");
        v.st = QStringLiteral("FF");
        // Decimal(18, 0) and Decimal(25, 1) are read back as 18 and 2.5.
        v.icms = QVariant::fromValue(Decimal(18, 0));
        v.stock = QVariant::fromValue(Decimal(25, 1));
        return v;
    }
    // PRODUTO's rows by code: column -> value.
    QMap<QString, QVariantMap> rows()
    {
        const fb::Result r = fiscalDb.select(QStringLiteral("select * from PRODUTO"));
        QMap<QString, QVariantMap> out;
        for (const fb::Row& row : r.rows) {
            QVariantMap m;
            for (int i = 0; i < r.columns.size(); ++i)
                m.insert(r.columns[i].name, row[i]);
            out.insert(m.value("CODIGO_INTERNO").toString(), m);
        }
        return out;
    }
    QStringList reportLines() const
    {
        QFile f(report);
        // A missing file or a last line without CR LF gives marker text instead, so the failing
        // QCOMPARE shows why.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no report>")};
        const QByteArray bytes = f.readAll();
        if (!bytes.endsWith("\r\n"))
            return {QStringLiteral("<last line without CR LF>")};
        // The final CR LF is dropped before decoding from Windows-1252, so the split yields no
        // empty last line.
        return win1252::decode(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    }
};

const QStringList kHeader = {QStringLiteral("INCONSISTENCIAS ENCONTRADAS DURANTE A MIGRAÇÃO DOS DADOS"),
                             QString(56, u'-')};

// Decimal values are turned into double, so a number compares the same whichever type the driver
// returns.
double number(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble();
}

}  // namespace

Q_DECLARE_METATYPE(Product)

class tst_FiscalMigration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Messages::setCurrent(&messages); }
    void init() { messages.clear(); }

    void rowWritten_data();
    void rowWritten();
    void aFailedProductIsReportedAndSkipped();
    void noActiveProductEmptiesTheTable();
    void refusedDeleteLeavesProdutoUnchanged();
    void emptyNumbersAreWrittenAsNull();
    void reportThatCannotBeWrittenStopsBeforeAnything();
    void thePointOfSaleSeesTheOldTableUntilTheEnd();

private:
    ScriptedMessages messages;
};

void tst_FiscalMigration::rowWritten_data()
{
    QTest::addColumn<Product>("product");
    QTest::addColumn<QString>("gtin");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("pdv");
    QTest::addColumn<double>("price");

    const QString name = QStringLiteral("Pomada de calêndula para assaduras infantis, bisnaga 30 g");
    const QString upper = QStringLiteral("POMADA DE CALêNDULA PARA ASSADURAS INFANTIS, BISNAGA 30 G");
    // Price 12.345678 is stored as 12.35, two places. The name is upper-cased with ê kept as it
    // is, and the short description is upper-cased too.
    QTest::newRow("short description given")
        << Product{"000001", name, "78912345", "pomada calendula", 12.345678} << "78912345" << upper
        << "POMADA CALENDULA" << 12.35;
    // With no short description, DESCRICAO_PDV takes the first 30 characters of the upper-cased
    // name.
    QTest::newRow("no short description: the name's first 30")
        << Product{"000001", name, "7891234567895", QVariant(), 3} << "7891234567895" << upper << upper.left(30)
        << 3.0;
    // A seven-digit bar code is written as SEM GTIN, the same as no bar code at all.
    QTest::newRow("bar code of 7: SEM GTIN") << Product{"000001", "Gaze", "1234567", "GAZE", 1} << "SEM GTIN"
                                             << "GAZE" << "GAZE" << 1.0;
    QTest::newRow("no bar code: SEM GTIN") << Product{"000001", "Gaze", QVariant(), "GAZE", 1} << "SEM GTIN"
                                           << "GAZE" << "GAZE" << 1.0;
    QTest::newRow("apostrophe") << Product{"000001", "Pasta d'agua", "78912345", QVariant(), 2.5} << "78912345"
                                << "PASTA D'AGUA" << "PASTA D'AGUA" << 2.5;
}

void tst_FiscalMigration::rowWritten()
{
    QFETCH(Product, product);
    QFETCH(QString, gtin);
    QFETCH(QString, nome);
    QFETCH(QString, pdv);
    QFETCH(double, price);

    Fx f;
    // The old row with ID 40 is gone afterwards, and the new row gets ID 0.
    f.oldFiscalRow(40, "000999");
    f.add(product);
    // Inactive products leave the point of sale.
    f.add({"000002", "Inativo", "78912345", QVariant(), 1, "REVI"});

    const MigrationOutcome out = f.migrate();

    QCOMPARE(messages.texts(), QStringList{kMigrationSuccess});
    QCOMPARE(out.inserted, 1);
    const QMap<QString, QVariantMap> rows = f.rows();
    QCOMPARE(rows.keys(), QStringList{"000001"});
    const QVariantMap r = rows.value("000001");
    QCOMPARE(r.value("ID").toInt(), 0);
    QCOMPARE(r.value("ID_UNIDADE_PRODUTO").toInt(), 1);
    QCOMPARE(r.value("GTIN").toString(), gtin);
    QCOMPARE(r.value("NOME").toString(), nome);
    QCOMPARE(r.value("DESCRICAO").toString(), nome);
    QCOMPARE(r.value("DESCRICAO_PDV").toString(), pdv);
    QCOMPARE(number(r.value("VALOR_VENDA")), price);
    // The panel's values, the same for every product; the fixed ones.
    QCOMPARE(number(r.value("QTD_ESTOQUE")), 2.5);
    QCOMPARE(number(r.value("TAXA_ICMS")), 18.0);
    QCOMPARE(r.value("IAT").toString(), "A");
    QCOMPARE(r.value("IPPT").toString(), "T");
    QCOMPARE(r.value("CST").toString(), "000");
    QCOMPARE(r.value("NCM").toString(), "40129010");
    QCOMPARE(r.value("ECF_ICMS_ST").toString(), "FF");
    QCOMPARE(r.value("CFOP").toString(), "5102");
    QCOMPARE(r.value("CSOSN").toString(), "102");
    QCOMPARE(r.value("CSOSN_SIMPLES").toString(), "102");
    QCOMPARE(r.value("HASH_INCREMENTO").toInt(), 2);
    QCOMPARE(r.value("INTEGRADOR").toString(), "N");
    QCOMPARE(r.value("ATIVO").toString(), "S");
    QCOMPARE(f.reportLines(), kHeader);
}

void tst_FiscalMigration::aFailedProductIsReportedAndSkipped()
{
    Fx f;
    f.oldFiscalRow(1, "000001");
    // A's bar code has 15 digits: PRODUTO's GTIN holds 14.
    f.add({"000001", "Produto A", "789123456789012", QVariant(), 1.5});
    f.add({"000002", "Produto B", "78912345", QVariant(), 2});
    f.add({"000003", "Produto C", "78912346", QVariant(), 3});
    QList<MigrationProgress> seen;

    const MigrationOutcome out = f.migrate(Fx::values(), [&seen](const MigrationProgress& p) { seen << p; });

    // The message names a fixed report path, not the file the test passed in.
    QCOMPARE(messages.texts(),
             QStringList{"Foram encontrados 1 erros durante a migração.\rFavor corrigir os erros informados em "
                         "C:\\BORVANTE\\InsProduto.txt e tentar a migração novamente."});
    QCOMPARE(out.total, 3);
    QCOMPARE(out.inserted, 2);
    QCOMPARE(out.failed, 1);
    QCOMPARE(out.lastFailedName, "PRODUTO A");
    const QMap<QString, QVariantMap> rows = f.rows();
    QCOMPARE(rows.keys(), (QStringList{"000002", "000003"}));
    QCOMPARE(rows["000002"].value("ID").toInt(), 0);
    // B gets ID 0 and C gets 1, so the failed product used up no ID.
    QCOMPARE(rows["000003"].value("ID").toInt(), 1);
    // Each failure adds a line of three blanks, the product's name, the reason and the statement
    // that failed.
    const QStringList entry = {
                 "   ", "Erro tentando migrar \"PRODUTO A\":", "O CODIGO DE BARRAS está com mais de 14 dígitos!",
                 "Insert into PRODUTO (ID, id_unidade_produto, CODIGO_INTERNO, GTIN, NOME, DESCRICAO, descricao_pdv, "
                 "VALOR_VENDA, qtd_estoque, IAT, IPPT, TAXA_ICMS, CFOP, CST, CSOSN, ECF_ICMS_ST, HASH_INCREMENTO, "
                 "INTEGRADOR, ATIVO, CSOSN_SIMPLES, NCM) values (0, 1, '000001',  '789123456789012','PRODUTO A', "
                 "'PRODUTO A', 'PRODUTO A', 1.50, 2.5, 'A', 'T', 18, '5102','000', '102','FF',2 ,'N','S', '102', "
                 "'40129010')"};
    QCOMPARE(f.reportLines(), kHeader + entry);
    // The gauges' counts, product by product.
    QCOMPARE(seen.size(), 3);
    // Progress comes once per product, with counts so far: after A, one failure; after C, two of
    // three inserted.
    QCOMPARE(seen[0].failed, 1);
    QCOMPARE(seen[0].failedName, "PRODUTO A");
    QCOMPARE(seen[2].inserted, 2);
    QCOMPARE(seen[2].total, 3);
}

void tst_FiscalMigration::noActiveProductEmptiesTheTable()
{
    Fx f;
    f.oldFiscalRow(1, "000001");
    f.add({"000001", "Inativo", "78912345", QVariant(), 1, "REVI"});

    const MigrationOutcome out = f.migrate();

    // The migration still counts as started. The old rows are deleted and the table is left empty,
    // with a report holding only the header.
    QVERIFY(out.started);
    QCOMPARE(messages.texts(), QStringList{kMigrationSuccess});
    QVERIFY(f.rows().isEmpty());
    QCOMPARE(f.reportLines(), kHeader);
}

void tst_FiscalMigration::refusedDeleteLeavesProdutoUnchanged()
{
    Fx f;
    f.oldFiscalRow(1, "000001");
    f.oldFiscalRow(2, "000002");
    // This sale line refers to product 2, so emptying PRODUTO is refused.
    f.fiscalDb.execute(QStringLiteral("insert into ECF_VENDA_DETALHE (ID, ID_PRODUTO, QUANTIDADE) values (1, 2, 1)"));
    f.add({"000003", "Novo", "78912345", QVariant(), 1});
    const auto before = f.rows();

    const MigrationOutcome out = f.migrate();

    // Nothing started and PRODUTO is unchanged, yet the report already holds its header.
    QVERIFY(!out.started);
    QCOMPARE(messages.texts(), QStringList{kCannotEmptyProduto});
    QCOMPARE(f.rows(), before);
    QCOMPARE(f.reportLines(), kHeader);
}

void tst_FiscalMigration::emptyNumbersAreWrittenAsNull()
{
    Fx f;
    f.add({"000001", "Gaze", "78912345", QVariant(), 1});
    MigrationValues v = Fx::values();
    // Empty QVariant values for ICMS and stock are written as NULL and read back as invalid.
    v.icms = QVariant();
    v.stock = QVariant();

    f.migrate(v);

    QCOMPARE(messages.texts(), QStringList{kMigrationSuccess});
    const QVariantMap r = f.rows().value("000001");
    QVERIFY(!r.value("QTD_ESTOQUE").isValid());
    QVERIFY(!r.value("TAXA_ICMS").isValid());
}

void tst_FiscalMigration::reportThatCannotBeWrittenStopsBeforeAnything()
{
    Fx f;
    f.oldFiscalRow(1, "000001");
    f.add({"000002", "Gaze", "78912345", QVariant(), 1});
    const auto before = f.rows();
    // This folder does not exist, so the report cannot be created.
    f.report = testdb::tempDir() + QStringLiteral("/sem-pasta/InsProduto.txt");

    // The migration throws before PRODUTO is touched, and shows no message.
    QVERIFY_THROWS_EXCEPTION(NorvideError, f.migrate());

    QCOMPARE(f.rows(), before);
    QCOMPARE(messages.texts(), QStringList());
}

void tst_FiscalMigration::thePointOfSaleSeesTheOldTableUntilTheEnd()
{
    Fx f;
    for (int id = 1; id <= 3; ++id)
        f.oldFiscalRow(id, QStringLiteral("00000%1").arg(id));
    for (int n = 1; n <= 5; ++n)
        f.add({QStringLiteral("00010%1").arg(n), QStringLiteral("Produto %1").arg(n), "78912345", QVariant(), 1});
    // The point of sale reads on its own attachment while the reload runs.
    fb::Attachment pointOfSale;
    pointOfSale.connect(f.fiscalPath);
    QList<int> seenCounts;

    // After each product, the callback counts the old rows seen over the point of sale's
    // attachment.
    f.migrate(Fx::values(), [&](const MigrationProgress&) {
        seenCounts << pointOfSale.select(QStringLiteral("select count(*) from PRODUTO where NOME = 'antigo'"))
                          .rows[0][0]
                          .toInt();
    });

    // All five callbacks see the three old rows, so the new rows replace them only once the
    // migration ends.
    QCOMPARE(seenCounts, QList<int>(5, 3));
    // Once it ends, only the five new rows remain.
    QCOMPARE(f.rows().size(), 5);
}

QTEST_MAIN(tst_FiscalMigration)
#include "tst_fiscalmigration.moc"
