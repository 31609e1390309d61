// The fiscal mirror's cost while browsing: 1 000 products whose fiscal rows
// are already up to date are made current one after the other, as the
// product screen does (its after-scroll loads the fiscal record, posts the
// stock total, and the post runs the mirror), and compared with the same
// browsing with the mirror switched off, in the same run. The fiscal record
// is loaded at each product in both. Nothing needs writing, so the target is
// a ratio within 1.2.
//
//   bench_mirror [--runs N] [--products N]
//
//   --runs N       measurements per case, the median is printed (default 7)
//   --products N   products browsed (default 1000)
#include "BenchSupport.h"
#include "base/Decimal.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/ProductData.h"
#include "data/WriteThrough.h"
#include "fiscal/FiscalMirror.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace bench;

QString code(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
QString name(int n) { return QStringLiteral("Produto de revenda %1").arg(n); }
Decimal price(int n) { return Decimal::fromDouble(1 + (n % 997) / 7.0, 8); }

// The products and their fiscal rows, already holding what the mirror would
// write; one bound insert per table, one transaction each.
void fill(const QString& suitePath, const QString& fiscalPath, int count)
{
    fb::Attachment suite, fiscal;
    suite.connect(suitePath);
    fiscal.connect(fiscalPath);
    fb::Transaction s = suite.begin();
    fb::Transaction f = fiscal.begin();
    for (int n = 1; n <= count; ++n) {
        const QString dcb = QString::number(7890000000000LL + n);
        const QString pdv = QStringLiteral("PRODUTO %1").arg(n);
        s.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, DCB, EXCIPIENTE4, PRECOR) "
                                 "values (?, ?, 'REV', 'cx', ?, ?, ?)"),
                  {code(n), name(n), dcb, pdv, QVariant::fromValue(price(n))});
        // Two lots each, so the stock total has something to add up.
        for (int lot = 1; lot <= 2; ++lot)
            s.execute(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOCORRENTE, "
                                     "LABORATORIO) values (?, ?, 'Fornecedor', ?, 10, 'Almoxarifado')"),
                      {name(n), QStringLiteral("L%1").arg(lot), code(n)});
        f.execute(QStringLiteral("insert into PRODUTO (ID, ID_UNIDADE_PRODUTO, CODIGO_INTERNO, GTIN, NOME, DESCRICAO, "
                                 "DESCRICAO_PDV, VALOR_VENDA, ATIVO, IAT, IPPT, CSOSN) "
                                 "values (?, 1, ?, ?, ?, ?, ?, ?, 'S', 'A', 'T', '202')"),
                  {n, code(n), dcb, name(n), name(n), pdv, QVariant::fromValue(price(n).rescaled(6))});
    }
    s.commit();
    f.commit();
}

qint64 fiscalWrites(const QString& fiscalPath)
{
    fb::Attachment a;
    a.connect(fiscalPath);
    // Every write of a row gives it the number of the writing transaction.
    return a.select(QStringLiteral("select max(RDB$RECORD_VERSION) from PRODUTO")).rows[0][0].toLongLong();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = intOption(args, QStringLiteral("--runs"), 7);
    const int count = intOption(args, QStringLiteral("--products"), 1000);
    check(runs > 0 && count > 0, QStringLiteral("bad arguments"));

    testdb::ensureEnvironment();
    ensureTemplates();
    SuiteSettings settings;
    const QString suitePath = testdb::freshCopy(QStringLiteral("suite"));
    settings.fiscalDatabasePath = testdb::freshCopy(QStringLiteral("fiscal"));
    fill(suitePath, settings.fiscalDatabasePath, count);

    TDM dm(settings, testdb::tempDir());
    dm.SQLConnection1->setLocation(suitePath);
    bool mirrorOn = true;
    WriteThroughContext ctx;
    ctx.fiscalMirror = [&dm, &mirrorOn](ClientDataset&) {
        if (mirrorOn)
            fiscal::MirrorProductToFiscal(dm);
    };
    AttachWriteThrough(dm, ctx);
    const QString columns = FiscalProductColumns();
    QObject::connect(dm.Componentes, &ClientDataset::afterScroll, &dm, [&](ClientDataset&) {
        ComponentesAfterScrollData(dm, settings.fiscalDatabasePath, columns);
    });

    ClientDataset& products = *dm.Componentes;
    products.setCommandText(QStringLiteral("select ") + SelectColumnList(QStringLiteral("Componentes"))
                            + QStringLiteral(" from COMPONEN where GRUPO = 'REV' order by CODIGO"));
    products.open();
    check(products.recordCount() == count, QStringLiteral("the product list is not complete"));

    auto browse = [&](bool withMirror) {
        mirrorOn = withMirror;
        products.first();
        const auto start = Clock::now();
        for (int i = 1; i < count; ++i)
            products.next();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    browse(true);  // warms the caches and the attachments
    const qint64 writesBefore = fiscalWrites(settings.fiscalDatabasePath);
    QVector<double> with, without;
    for (int r = 0; r < runs; ++r) {
        without << browse(false);
        with << browse(true);
    }
    check(fiscalWrites(settings.fiscalDatabasePath) == writesBefore,
          QStringLiteral("browsing wrote to the fiscal database"));
    check(CurrentText(*dm.Produto, QStringLiteral("CODIGO_INTERNO")) == code(count),
          QStringLiteral("the fiscal record of the last product is not loaded"));

    const double ours = median(with), baseline = median(without);
    std::printf("browsing %d products with the fiscal mirror: ours %.2f ms, baseline (mirror off) %.2f ms, "
                "ratio %.2f (target 1.20)\n",
                count, ours, baseline, baseline > 0 ? ours / baseline : 0.0);
    return 0;
}
