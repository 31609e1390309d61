// Rules of the data module on real embedded databases: next codes and typed
// names of new register rows, normalisation and write-through, rejected
// changes, and the product list's own rules.
#include "base/Settings.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/WriteThrough.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// Table and column names behind each register dataset. The tests use them to seed and read rows
// through the second attachment instead of through the dataset.
struct RegisterTable {
    QString table, codeColumn, nameColumn;
};

// Maps a dataset name to its table. Any name other than the three checked falls through to
// FAMILIAS, so "Familias" and an unknown name both end up there.
RegisterTable registerTable(const QString& dataset)
{
    if (dataset == "Fabric")
        return {"FABRIC", "CODIGO", "NOMEFANTASIA"};
    if (dataset == "NomeCie")
        return {"NOMECIE", "CODIGONOMECIE", "NOMECIENTIFICO"};
    if (dataset == "GrupoPreco")
        return {"GRUPOPRE", "CODIGO", "GRUPOPRECO"};
    return {"FAMILIAS", "CODIGO", "FAMILIA"};
}

// A data module on fresh copies of the suite and fiscal databases, its rules
// attached, and a second attachment to look at what really reached the suite
// database.
struct Fixture {
    // Declared before dm, so both paths are already filled when the constructor body builds the
    // TDM from them.
    QString suitePath = testdb::freshCopy("suite");
    QString fiscalPath = testdb::freshCopy("fiscal");
    std::unique_ptr<TDM> dm;
    fb::Attachment other;
    // Text that the typedName hook returns, but only for the register named in typedFor. Every
    // other register gets an empty string.
    QString typed;
    // Counts calls of the fabricInserted hook. Only the manufacturer row of the next-code test
    // expects one call.
    int fabricInsertedCalls = 0;
    // Value returned by the defaultMarkupPercent hook. The markup test uses 0 to stand for an
    // absent setting.
    double markup = 0;
    // Counts fiscalMirror calls, so the product tests can tell whether a post reached the mirror
    // at all.
    int mirrorCalls = 0;
    // Run inside the fiscalMirror hook after the count is raised. One test sets it to throw each
    // kind of error from there.
    std::function<void()> mirrorAction;

    Fixture()
    {
        SuiteSettings settings;
        settings.fiscalDatabasePath = fiscalPath;
        dm = std::make_unique<TDM>(settings, testdb::tempDir());
        // The suite path is set on the connection after construction. The fiscal path travels
        // through the settings instead.
        dm->SQLConnection1->setLocation(suitePath);
        other.connect(suitePath);

        WriteThroughContext ctx;
        // Each hook reads the fixture's fields through this when it is called. That lets a test
        // set typed, typedFor, markup or mirrorAction after the hooks are attached.
        ctx.typedName = [this](const QString& reg) { return reg == typedFor ? typed : QString(); };
        ctx.fabricInserted = [this] { ++fabricInsertedCalls; };
        ctx.defaultMarkupPercent = [this] { return markup; };
        ctx.fiscalMirror = [this](ClientDataset&) {
            ++mirrorCalls;
            if (mirrorAction)
                mirrorAction();
        };
        AttachWriteThrough(*dm, ctx);
    }

    // Empty unless a test sets it, so by default typedName returns an empty string for every
    // register.
    QString typedFor;

    // Reads the name column of the row with this code over the second attachment. A missing row
    // comes back as the text "<no row>", so it can be compared like any stored name.
    QVariant stored(const RegisterTable& t, int code)
    {
        const fb::Result r = other.select(QStringLiteral("select %1 from %2 where %3 = ?")
                                              .arg(t.nameColumn, t.table, t.codeColumn),
                                          {code});
        return r.rows.isEmpty() ? QVariant(QStringLiteral("<no row>")) : r.rows.first().value(0);
    }
    // Counts every row of the table. It shows that an edit, a rejected post or a refused delete
    // left the row count as expected.
    int rowCount(const QString& table)
    {
        return other.select(QStringLiteral("select count(*) from %1").arg(table)).rows.first().value(0).toInt();
    }
};

}  // namespace

class TestWriteThrough : public QObject {
    Q_OBJECT
private slots:
    void newRegisterRowTakesNextCodeAndTypedName_data();
    void newRegisterRowTakesNextCodeAndTypedName();
    void postIsNormalisedAndWrittenThrough_data();
    void postIsNormalisedAndWrittenThrough();
    void deleteIsWrittenThrough_data();
    void deleteIsWrittenThrough();
    void rejectedPostStaysPendingAndIsReported_data();
    void rejectedPostStaysPendingAndIsReported();
    void refusedDeleteIsReported_data();
    void refusedDeleteIsReported();
    void newProductTakesDefaultMarkup_data();
    void newProductTakesDefaultMarkup();
    void productPostErrorIsSilent();
    void fiscalMirrorErrorsNeverReachTheProductPost_data();
    void fiscalMirrorErrorsNeverReachTheProductPost();
    void closingProductsClosesFiscalRecord();
    void fiscalRecordPostIsWrittenThrough();
};

void TestWriteThrough::newRegisterRowTakesNextCodeAndTypedName_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("expectedCode");

    QTest::newRow("empty families") << "Familias" << QList<int>{} << 1;
    // Codes 1, 2 and 7 give 8: the next code follows the highest code, not the first gap at 3.
    QTest::newRow("families 1 2 7") << "Familias" << QList<int>{1, 2, 7} << 8;
    QTest::newRow("empty manufacturers") << "Fabric" << QList<int>{} << 1;
    QTest::newRow("manufacturers 3") << "Fabric" << QList<int>{3} << 4;
    // Seeded as 10 then 4. The expected 11 shows that the largest code decides, not the last one
    // inserted.
    QTest::newRow("scientific names 10 4") << "NomeCie" << QList<int>{10, 4} << 11;
    QTest::newRow("empty price groups") << "GrupoPreco" << QList<int>{} << 1;
}

void TestWriteThrough::newRegisterRowTakesNextCodeAndTypedName()
{
    QFETCH(QString, dataset);
    QFETCH(QList<int>, existing);
    QFETCH(int, expectedCode);

    Fixture f;
    const RegisterTable t = registerTable(dataset);
    // Rows go in through the second attachment before the dataset is opened, so the next code has
    // to come from the database itself.
    for (int code : existing)
        f.other.execute(QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(t.table, t.codeColumn, t.nameColumn),
                        {code, QStringLiteral("Nome %1").arg(code)});
    // Only this dataset's typed-name look-up returns the text; any other register would get an
    // empty string.
    f.typedFor = dataset;
    f.typed = QStringLiteral("Laboratorio X");

    ClientDataset& ds = *f.dm->dataset(dataset);
    ds.open();
    // Appending alone must fill in both the code and the name; nothing is posted in this test.
    ds.append();

    QCOMPARE(ds.state(), ClientDataset::Insert);
    QCOMPARE(ds.value(t.codeColumn).toInt(), expectedCode);
    QCOMPARE(ds.asString(t.nameColumn), QStringLiteral("Laboratorio X"));
    // The query used for the look-up must be closed again once the code is chosen.
    QVERIFY(!f.dm->SQLQuery1.isActive());
    // Manufacturer rows alone must leave NOME null and report the insert through the hook exactly
    // once.
    if (dataset == "Fabric") {
        QVERIFY(ds.isNull("NOME"));
        QCOMPARE(f.fabricInsertedCalls, 1);
    } else {
        QCOMPARE(f.fabricInsertedCalls, 0);
    }
}

void TestWriteThrough::postIsNormalisedAndWrittenThrough_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // Blanks at both ends and in runs are dropped, each word is capitalised and the word DE
    // disappears.
    QTest::newRow("scientific name") << "NomeCie" << "  LABORATORIO MEDICO   DE SAO PAULO " << "Laboratorio Medico Sao Paulo";
    // The lower-case suffix s.a. is stored as S/A, and the first word is capitalised.
    QTest::newRow("price group") << "GrupoPreco" << "medley s.a." << "Medley S/A";
    // The other two registers keep what was typed.
    QTest::newRow("family") << "Familias" << "CASA DO MEDICO" << "CASA DO MEDICO";
    QTest::newRow("manufacturer") << "Fabric" << "CASA DO MEDICO" << "CASA DO MEDICO";
}

void TestWriteThrough::postIsNormalisedAndWrittenThrough()
{
    QFETCH(QString, dataset);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Fixture f;
    const RegisterTable t = registerTable(dataset);
    ClientDataset& ds = *f.dm->dataset(dataset);
    ds.open();
    ds.append();
    ds.setValue(t.nameColumn, typed);
    ds.post();

    // Nothing may stay pending after the post: the row was applied as part of post itself.
    QVERIFY(!ds.hasPendingChanges());
    QCOMPARE(ds.state(), ClientDataset::Browse);
    QCOMPARE(ds.asString(t.nameColumn), stored);
    // Code 1 is read back because appending to an empty table gives code 1, as the next-code test
    // shows.
    QCOMPARE(f.stored(t, 1).toString(), stored);

    // An edit goes the same way.
    ds.edit();
    // Appending " b" makes the edit a real change. The stored name is compared with what the
    // dataset now shows, since normalisation may alter it.
    ds.setValue(t.nameColumn, typed + QStringLiteral(" b"));
    ds.post();
    QVERIFY(!ds.hasPendingChanges());
    QCOMPARE(f.stored(t, 1).toString(), ds.asString(t.nameColumn));
    // Still one row, so the edit updated the row instead of inserting a second one.
    QCOMPARE(f.rowCount(t.table), 1);
}

void TestWriteThrough::deleteIsWrittenThrough_data()
{
    QTest::addColumn<QString>("dataset");
    // One data row per register, named by the dataset. The rejected-post and refused-delete tests
    // reuse this list.
    for (const char* name : {"Fabric", "NomeCie", "GrupoPreco", "Familias"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestWriteThrough::deleteIsWrittenThrough()
{
    QFETCH(QString, dataset);

    Fixture f;
    const RegisterTable t = registerTable(dataset);
    // Two rows are seeded, so after deleting code 1 one row survives. That shows only the located
    // row was removed.
    for (int code : {1, 2})
        f.other.execute(QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(t.table, t.codeColumn, t.nameColumn),
                        {code, QStringLiteral("Nome %1").arg(code)});
    ClientDataset& ds = *f.dm->dataset(dataset);
    ds.open();
    // locate must succeed; otherwise remove would act on whatever row happened to be current.
    QVERIFY(ds.locate({t.codeColumn}, {1}));
    ds.remove();

    QVERIFY(!ds.hasPendingChanges());
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(f.stored(t, 1).toString(), QStringLiteral("<no row>"));
    QCOMPARE(f.rowCount(t.table), 1);
}

void TestWriteThrough::rejectedPostStaysPendingAndIsReported_data()
{
    // Runs over the same four registers as the delete test.
    deleteIsWrittenThrough_data();
}

void TestWriteThrough::rejectedPostStaysPendingAndIsReported()
{
    QFETCH(QString, dataset);

    Fixture f;
    const RegisterTable t = registerTable(dataset);
    // Code 1 is taken in the database before the dataset opens. The code set by hand below then
    // makes the post insert a key the table already holds.
    f.other.execute(QStringLiteral("insert into %1 (%2, %3) values (1, 'Primeiro')").arg(t.table, t.codeColumn, t.nameColumn));
    ClientDataset& ds = *f.dm->dataset(dataset);
    ds.open();
    ds.append();
    // Another workstation took this code between the look-up and the apply.
    ds.setValue(t.codeColumn, 1);
    ds.setValue(t.nameColumn, QStringLiteral("Segundo"));

    // The failed apply must reach the caller as DatasetError.
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds.post());

    // The rejected insert stays pending with the typed name kept, while the database still holds
    // only Primeiro.
    QVERIFY(ds.hasPendingChanges());
    QCOMPARE(ds.asString(t.nameColumn), QStringLiteral("Segundo"));
    QCOMPARE(f.rowCount(t.table), 1);
    QCOMPARE(f.stored(t, 1).toString(), QStringLiteral("Primeiro"));
}

void TestWriteThrough::refusedDeleteIsReported_data()
{
    deleteIsWrittenThrough_data();
}

void TestWriteThrough::refusedDeleteIsReported()
{
    QFETCH(QString, dataset);

    Fixture f;
    const RegisterTable t = registerTable(dataset);
    f.other.execute(QStringLiteral("insert into %1 (%2, %3) values (1, 'Em uso')").arg(t.table, t.codeColumn, t.nameColumn));
    // The suite's other programs may refuse to lose a register row that is in use.
    f.other.execute(QStringLiteral("create exception E_EM_USO 'registro em uso'"));
    // With this trigger every delete on the table fails inside the database, whichever row is
    // chosen.
    f.other.execute(QStringLiteral("create trigger T_RECUSA for %1 before delete as begin exception E_EM_USO; end").arg(t.table));

    ClientDataset& ds = *f.dm->dataset(dataset);
    ds.open();

    // Scientific names included: a delete that did not happen must not look
    // like one that did.
    QVERIFY_THROWS_EXCEPTION(DatasetError, ds.remove());
    // The refused delete stays pending instead of vanishing from the dataset, and the table keeps
    // its row.
    QVERIFY(ds.hasPendingChanges());
    QCOMPARE(f.rowCount(t.table), 1);
}

void TestWriteThrough::newProductTakesDefaultMarkup_data()
{
    QTest::addColumn<double>("markup");
    QTest::addColumn<QString>("expected");

    // With a markup of 0, MULTIPLICADOR still holds a Decimal worth zero rather than null.
    QTest::newRow("absent setting") << 0.0 << "0.00000000";
    QTest::newRow("60") << 60.0 << "60.00000000";
    QTest::newRow("fraction") << 12.5 << "12.50000000";
}

void TestWriteThrough::newProductTakesDefaultMarkup()
{
    QFETCH(double, markup);
    QFETCH(QString, expected);

    Fixture f;
    f.markup = markup;
    ClientDataset& products = *f.dm->Componentes;
    products.open();
    products.append();

    const QVariant v = products.value("MULTIPLICADOR");
    QVERIFY(v.canConvert<Decimal>());
    // Rescaling to eight places gives fixed text to compare; for example 12.5 becomes
    // "12.50000000".
    QCOMPARE(v.value<Decimal>().rescaled(8).toString(), expected);
}

void TestWriteThrough::productPostErrorIsSilent()
{
    Fixture f;
    ClientDataset& products = *f.dm->Componentes;
    products.open();
    products.append();
    products.setValue("COMPONENTE", QStringLiteral("Sem codigo"));

    products.post();  // CODIGO is required: refused, without a message

    // The refused row stays in Insert with its typed value, and mirrorCalls stays 0, so a refused
    // post never reaches the fiscal mirror.
    QCOMPARE(products.state(), ClientDataset::Insert);
    QCOMPARE(products.asString("COMPONENTE"), QStringLiteral("Sem codigo"));
    QCOMPARE(f.mirrorCalls, 0);
}

void TestWriteThrough::fiscalMirrorErrorsNeverReachTheProductPost_data()
{
    // failure 0 throws nothing; 1 throws fb::Error, 2 throws DatasetError and 3 throws
    // std::logic_error, each from inside the mirror hook.
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("reachesCaller");
    QTest::newRow("no error") << 0 << false;
    QTest::newRow("database error") << 1 << false;
    QTest::newRow("dataset error") << 2 << false;
    // A fault of the program is not swallowed: the general error box shows
    // it, after the product's own post has stood.
    QTest::newRow("programming error") << 3 << true;
}

void TestWriteThrough::fiscalMirrorErrorsNeverReachTheProductPost()
{
    QFETCH(int, failure);
    QFETCH(bool, reachesCaller);

    Fixture f;
    f.mirrorAction = [failure] {
        switch (failure) {
        case 1: throw fb::Error(QStringLiteral("unavailable database"));
        case 2: throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
        case 3: throw std::logic_error("boom");
        default: break;
        }
    };
    ClientDataset& products = *f.dm->Componentes;
    products.open();
    products.append();
    products.setValue("CODIGO", QStringLiteral("000001"));
    products.setValue("COMPONENTE", QStringLiteral("Dipirona"));
    products.setValue("GRUPO", QStringLiteral("REV"));
    bool raised = false;
    // Only std::logic_error is caught here. An fb::Error or DatasetError escaping the post would
    // fail the test instead.
    try {
        products.post();
    } catch (const std::logic_error&) {
        raised = true;
    }

    // Only the programming error reaches the caller, and even then the post has already left
    // Insert with the code kept.
    QCOMPARE(raised, reachesCaller);
    QCOMPARE(f.mirrorCalls, 1);
    QCOMPARE(products.state(), ClientDataset::Browse);
    QCOMPARE(products.asString("CODIGO"), QStringLiteral("000001"));
    // Products are written by the save only.
    QVERIFY(products.hasPendingChanges());
    QCOMPARE(f.rowCount("COMPONEN"), 0);
}

void TestWriteThrough::closingProductsClosesFiscalRecord()
{
    Fixture f;
    f.dm->Componentes->open();
    f.dm->Produto->open();
    QVERIFY(f.dm->Produto->isActive());

    // Closing Componentes must close Produto too, even though the test opened Produto on its own.
    f.dm->Componentes->close();

    QVERIFY(!f.dm->Produto->isActive());
}

void TestWriteThrough::fiscalRecordPostIsWrittenThrough()
{
    Fixture f;
    fb::Attachment fiscal;
    fiscal.connect(f.fiscalPath);
    // The fiscal row is written straight into the fiscal database, so Produto finds it when
    // opened.
    fiscal.execute(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, NOME) values (1, 1, '000001', 'Antigo')"));

    ClientDataset& produto = *f.dm->Produto;
    produto.open();
    produto.edit();
    produto.setValue("NOME", QStringLiteral("Novo nome"));
    produto.post();

    QVERIFY(!produto.hasPendingChanges());
    // Read over the test's own fiscal attachment. This shows the new name reached the fiscal
    // database, not just the dataset.
    QCOMPARE(fiscal.select(QStringLiteral("select NOME from PRODUTO where ID = 1")).rows.first().value(0).toString(),
             QStringLiteral("Novo nome"));
}

QTEST_GUILESS_MAIN(TestWriteThrough)
#include "tst_writethrough.moc"
