// A product rename carried into the thirteen tables that name a product by
// its description, each holding 100 000 rows, as the save writes it: the
// thirteen updates with the wait panel's captions and the product's own
// change in one transaction. Compared, in the same run, with the same
// thirteen statements run plain in one transaction on the Firebird layer.
//
// The database is a fresh copy of the empty "suite" template; every table is
// filled by one server-side loop (1 row in 1 000 carries the product's name)
// and filling it is not measured. Each run renames back and forth, so every
// run changes the same number of rows.
//
//   bench_rename [--runs N] [--rows N]
#include "BenchSupport.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/WriteThrough.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "products/RenamePropagation.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace bench;

const QString kNameA = QStringLiteral("Dipirona");
const QString kNameB = QStringLiteral("Dipirona sodica");

// Table and name column of each step, in the steps' order.
const QList<std::pair<QString, QString>> kTables = {
    {"FORMULAS", "FORMULA"},    {"COMPFORM", "COMPONENTE"}, {"COMPEDID", "COMPONENTE"}, {"MOVEST", "DESCRICAO"},
    {"ESTLOTE", "DESCRICAO"},   {"COMPRAS", "COMPONENTE"},  {"CONDESP", "SUBSTANCIA"},  {"DCB", "DESCRICAO"},
    {"INCOMPAT", "SUBSTANCIA"}, {"ITENS", "DESCRICAO"},     {"ITENSASS", "SUBSTANCIA"}, {"PERDAS", "COMPONENTE"},
    {"SINONIMO", "APELIDO"},
};

void fill(Connection& c, int rows)
{
    for (const auto& [table, column] : kTables) {
        const QString name = QStringLiteral("iif(mod(:i, 1000) = 0, '%1', 'Produto ' || :i)").arg(kNameA);
        const QString insert =
            table == QLatin1String("ESTLOTE")
                ? QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, CODIGO) values (%1, "
                                 ":i, 'F', 'Almoxarifado', '000001')")
                      .arg(name)
                : QStringLiteral("insert into %1 (ID, %2) values (:i, %3)").arg(table, column, name);
        c.execute(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin %2; "
                                 "i = i + 1; end end")
                      .arg(rows)
                      .arg(insert));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = intOption(args, QStringLiteral("--runs"), 7);
    const int rows = intOption(args, QStringLiteral("--rows"), 100000);
    if (runs < 1 || rows < 1000)
        fail(QStringLiteral("--runs at least 1, --rows at least 1000"));

    testdb::ensureEnvironment();
    TDM dm(SuiteSettings{}, testdb::tempDir());
    dm.SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("suite")));
    AttachWriteThrough(dm, WriteThroughContext{});
    Connection& c = *dm.SQLConnection1;
    c.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', ?, 'REV')"), {kNameA});
    std::printf("filling 13 tables with %d rows each...\n", rows);
    std::fflush(stdout);
    fill(c, rows);
    ClientDataset& products = *dm.Componentes;
    ProductList(dm).reload(ProductSelects::wholeList());

    QString current = kNameA;
    int captions = 0;
    // As the save does it: captions, thirteen updates, the product's change,
    // one commit.
    auto saveRename = [&] {
        const QString next = current == kNameA ? kNameB : kNameA;
        products.edit();
        products.setValue(QStringLiteral("COMPONENTE"), next);
        products.post();
        fb::Transaction t = c.attachment().begin();
        products::PropagateProductName(t, current, next, [&](const QString&) { ++captions; });
        products.applyUpdatesAndCommit(t);
        current = next;
    };
    auto plain = [&] {
        const QString next = current == kNameA ? kNameB : kNameA;
        fb::Transaction t = c.attachment().begin();
        for (const products::RenameStep& s : products::RenameSteps())
            t.execute(s.statement, {next, current});
        t.commit();
        current = next;
    };

    // One of each first: caches warm, the plan prepared.
    saveRename();
    plain();
    QVector<double> measured, baseline;
    // Each run leaves old record versions that the next scan collects:
    // the order alternates so that neither side always pays for the other.
    for (int i = 0; i < runs; ++i) {
        if (i % 2) {
            baseline << timeMs(plain);
            measured << timeMs(saveRename);
        } else {
            measured << timeMs(saveRename);
            baseline << timeMs(plain);
        }
    }
    const int renamed =
        c.select(QStringLiteral("select count(*) from SINONIMO where APELIDO = ?"), {current}).rows.value(0).value(0).toInt();
    if (renamed != rows / 1000 + (rows % 1000 ? 1 : 0) || captions != 13 * (runs + 1))
        fail(QStringLiteral("the rename did not reach every row (%1 rows, %2 captions)").arg(renamed).arg(captions));

    const double m = median(measured), b = median(baseline);
    std::printf("rename over 13 tables x %d rows: %.1f ms; plain statements: %.1f ms; ratio %.2f (target 1.20)\n",
                rows, m, b, b > 0 ? m / b : 0.0);
    return 0;
}
