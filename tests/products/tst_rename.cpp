// A product's new description carried into the suite's thirteen tables, on
// fresh suite databases: the statements in their order with their captions,
// exact matching, names bound as values, and the product's own change
// written in the same transaction, so that a failure leaves every table and
// the product as they were.
#include "base/Settings.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "products/RenamePropagation.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace products;

namespace {

const QString kOld = QStringLiteral("Dipirona");
const QString kNew = QStringLiteral("Dipirona Sódica");

// Table and name column of each step, in order.
const QList<std::pair<QString, QString>> kTables = {
    {"FORMULAS", "FORMULA"},     {"COMPFORM", "COMPONENTE"}, {"COMPEDID", "COMPONENTE"}, {"MOVEST", "DESCRICAO"},
    {"ESTLOTE", "DESCRICAO"},    {"COMPRAS", "COMPONENTE"},  {"CONDESP", "SUBSTANCIA"},  {"DCB", "DESCRICAO"},
    {"INCOMPAT", "SUBSTANCIA"},  {"ITENS", "DESCRICAO"},     {"ITENSASS", "SUBSTANCIA"}, {"PERDAS", "COMPONENTE"},
    {"SINONIMO", "APELIDO"},
};

struct Db {
    Db()
    {
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("suite")));
        AttachWriteThrough(*dm, WriteThroughContext{});
    }

    void execute(const QString& sql, const QVariantList& params = {}) { dm->SQLConnection1->execute(sql, params); }

    // Every table holds one row of each name, ids 1, 2, 3...
    void fill(const QStringList& names)
    {
        for (const auto& [table, column] : kTables) {
            int id = 0;
            for (const QString& name : names) {
                ++id;
                if (table == QLatin1String("ESTLOTE"))
                    execute(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, CODIGO) "
                                           "values (?, ?, 'F', 'Almoxarifado', '000001')"),
                            {name, QString::number(id)});
                else
                    execute(QStringLiteral("insert into %1 (ID, %2) values (?, ?)").arg(table, column), {id, name});
            }
        }
    }

    // The names a table holds, in insertion order.
    QStringList names(const QString& table, const QString& column)
    {
        const QString order = table == QLatin1String("ESTLOTE") ? QStringLiteral("LOTE") : QStringLiteral("ID");
        QStringList out;
        for (const fb::Row& r :
             dm->SQLConnection1->select(QStringLiteral("select %1 from %2 order by %3").arg(column, table, order)).rows)
            out << r.value(0).toString();
        return out;
    }

    QString storedName(const QString& code)
    {
        return dm->SQLConnection1->select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"), {code})
            .rows.value(0).value(0).toString();
    }

    std::unique_ptr<TDM> dm;
};

}  // namespace

class tst_Rename : public QObject {
    Q_OBJECT

private slots:
    void propagation_data();
    void propagation();
    void productWrittenWithTheTables();
    void failureLeavesEverythingAsItWas_data();
    void failureLeavesEverythingAsItWas();
};

void tst_Rename::propagation_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Only the exact name changes: not another case, not a leading blank.
    // Trailing blanks do not count in the database's own comparison.
    QTest::newRow("exact only") << kOld << kNew
                                << QStringList{kOld, "DIPIRONA", "Dipirona ", " Dipirona", "Paracetamol"}
                                << QStringList{kNew, "DIPIRONA", kNew, " Dipirona", "Paracetamol"};
    QTest::newRow("same name") << kOld << kOld << QStringList{kOld, "Paracetamol"}
                               << QStringList{kOld, "Paracetamol"};
    QTest::newRow("no row with the name") << "Ausente" << kNew << QStringList{kOld} << QStringList{kOld};
    // The names are values, never statement text.
    QTest::newRow("apostrophes") << "Agua D'Ouro" << "Agua D'Ouro' or '1'='1" << QStringList{"Agua D'Ouro", kOld}
                                 << QStringList{"Agua D'Ouro' or '1'='1", kOld};
}

void tst_Rename::propagation()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    Db db;
    db.fill(before);
    QStringList captions;

    fb::Transaction t = db.dm->SQLConnection1->attachment().begin();
    PropagateProductName(t, oldName, newName, [&](const QString& c) { captions << c; });
    t.commit();

    QCOMPARE(captions,
             (QStringList{"Alterando Formulas - Aguarde...", "Alterando CompForm - Aguarde...",
                          "Alterando Compedid - Aguarde...", "Alterando Movest - Aguarde...",
                          "Alterando EstLote - Aguarde...", "Alterando Compras - Aguarde...",
                          "Alterando CondEsp - Aguarde...", "Alterando DCB - Aguarde...",
                          "Alterando Incompat - Aguarde...", "Alterando Itens - Aguarde...",
                          "Alterando ItensAss - Aguarde...", "Alterando Perdas - Aguarde...",
                          "Alterando Sinonimo - Aguarde..."}));
    for (const auto& [table, column] : kTables)
        QCOMPARE(db.names(table, column), after);
}

void tst_Rename::productWrittenWithTheTables()
{
    Db db;
    db.fill({kOld});
    db.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', ?, 'REV')"), {kOld});
    ClientDataset& products = *db.dm->Componentes;
    ProductList(*db.dm).reload(ProductSelects::wholeList());
    products.edit();
    products.setValue(QStringLiteral("COMPONENTE"), kNew);
    products.post();

    fb::Transaction t = db.dm->SQLConnection1->attachment().begin();
    PropagateProductName(t, kOld, kNew);
    products.applyUpdatesWithin(t);

    QVERIFY(!products.hasPendingChanges());
    QCOMPARE(db.storedName(QStringLiteral("000001")), kNew);
    for (const auto& [table, column] : kTables)
        QCOMPARE(db.names(table, column), QStringList{kNew});
    // Nothing pending means nothing to apply: a refresh is allowed again.
    products.refresh();
    QCOMPARE(products.asString(QStringLiteral("COMPONENTE")), kNew);
}

void tst_Rename::failureLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("breakage");
    // A table of the thirteen missing from the database: the propagation
    // fails at its step, after eleven tables were updated.
    QTest::newRow("table missing") << "drop table PERDAS";
    // The product's own row gone (deleted on another workstation): the
    // product's update finds nothing, after all thirteen tables were updated.
    QTest::newRow("product row gone") << "delete from COMPONEN";
}

void tst_Rename::failureLeavesEverythingAsItWas()
{
    QFETCH(QString, breakage);
    Db db;
    db.fill({kOld});
    db.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', ?, 'REV')"), {kOld});
    ClientDataset& products = *db.dm->Componentes;
    ProductList(*db.dm).reload(ProductSelects::wholeList());
    products.edit();
    products.setValue(QStringLiteral("COMPONENTE"), kNew);
    products.post();
    db.execute(breakage);

    bool failed = false;
    try {
        fb::Transaction t = db.dm->SQLConnection1->attachment().begin();
        PropagateProductName(t, kOld, kNew);
        products.applyUpdatesWithin(t);
    } catch (const fb::Error&) {
        failed = true;
    }

    QVERIFY(failed);
    for (const auto& [table, column] : kTables) {
        if (breakage.contains(table))
            continue;
        QCOMPARE(db.names(table, column), QStringList{kOld});
    }
    // The product's change is still pending, for the user to save again.
    QVERIFY(products.hasPendingChanges());
    QCOMPARE(products.asString(QStringLiteral("COMPONENTE")), kNew);
    if (!breakage.startsWith(QLatin1String("delete")))
        QCOMPARE(db.storedName(QStringLiteral("000001")), kOld);
}

QTEST_GUILESS_MAIN(tst_Rename)
#include "tst_rename.moc"
