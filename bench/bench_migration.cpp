// The bulk fiscal migration of 100 000 active products (the operation the
// access code starts, with a progress listener as the panel's gauges have),
// compared in the same run with one prepared insert of the same rows in one
// transaction on the Firebird layer alone, after the same delete and the same
// select of the products. Target: a ratio within 2.
//
//   bench_migration [--runs N] [--products N]
//
//   --runs N       measurements per case, the median is printed (default 3)
//   --products N   active products (default 100000)
#include "BenchSupport.h"
#include "base/Decimal.h"
#include "base/Messages.h"
#include "base/Settings.h"
#include "base/TextRules.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "fiscal/FiscalMigration.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using namespace bench;

void fillProducts(const QString& suitePath, int count)
{
    fb::Attachment a;
    a.connect(suitePath);
    fb::Transaction t = a.begin();
    for (int n = 1; n <= count; ++n) {
        t.execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, DCB, EXCIPIENTE4, PRECOR) "
                                 "values (?, ?, 'REV', 'cx', ?, ?, ?)"),
                  {QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("Produto de revenda %1").arg(n),
                   QString::number(7890000000000LL + n), n % 3 ? QVariant(QStringLiteral("PROD %1").arg(n)) : QVariant(),
                   QVariant::fromValue(Decimal::fromDouble(1 + (n % 997) / 7.0, 8))});
    }
    t.commit();
}

// The baseline: the same delete, select and rows, one prepared insert, one
// transaction, nothing else.
int plainReload(fb::Attachment& suite, fb::Attachment& fiscal)
{
    fb::Transaction t = fiscal.begin();
    t.execute(QStringLiteral("Delete from PRODUTO"));
    const fb::Result products = suite.select(
        QStringLiteral("Select COMPONENTE, EXCIPIENTE4, CODIGO, DCB, PRECOR from COMPONEN where GRUPO = ?"),
        {QStringLiteral("REV")});
    const QString sql = QStringLiteral(
        "Insert into PRODUTO (ID, id_unidade_produto, CODIGO_INTERNO, GTIN, NOME, DESCRICAO, descricao_pdv, "
        "VALOR_VENDA, qtd_estoque, IAT, IPPT, TAXA_ICMS, CFOP, CST, CSOSN, ECF_ICMS_ST, HASH_INCREMENTO, INTEGRADOR, "
        "ATIVO, CSOSN_SIMPLES, NCM) values (?, 1, ?, ?, ?, ?, ?, ?, 10, 'A', 'T', 18, '5102', '000', '102', 'FF', 2, "
        "'N', 'S', '102', '40129010')");
    int id = 0;
    for (const fb::Row& r : products.rows) {
        const QString nome = UpperAZ(r[0].toString());
        const QString pdv = r[1].isValid() ? UpperAZ(r[1].toString()) : nome.left(30);
        t.execute(sql, {id++, r[2], r[3], nome, nome, pdv, r[4]});
    }
    t.commit();
    return id;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = intOption(args, QStringLiteral("--runs"), 3);
    const int count = intOption(args, QStringLiteral("--products"), 100000);
    check(runs > 0 && count > 0, QStringLiteral("bad arguments"));

    testdb::ensureEnvironment();
    ensureTemplates();
    ScriptedMessages messages;
    Messages::setCurrent(&messages);
    SuiteSettings settings;
    const QString suitePath = testdb::freshCopy(QStringLiteral("suite"));
    settings.fiscalDatabasePath = testdb::freshCopy(QStringLiteral("fiscal"));
    fillProducts(suitePath, count);

    TDM dm(settings, testdb::tempDir());
    dm.SQLConnection1->setLocation(suitePath);
    fb::Attachment suite, fiscal;
    suite.connect(suitePath);
    fiscal.connect(settings.fiscalDatabasePath);

    fiscal::MigrationValues values;
    values.cst = QStringLiteral("000");
    values.ncm = QStringLiteral("40129010");
    values.iat = QStringLiteral("A");
    values.ippt = QStringLiteral("T");
    values.st = QStringLiteral("FF");
    values.icms = QVariant::fromValue(Decimal(18, 0));
    values.stock = QVariant::fromValue(Decimal(10, 0));
    const QString report = QDir(testdb::tempDir()).filePath(QStringLiteral("InsProduto.txt"));
    int lastPercent = -1;
    auto gauges = [&lastPercent](const fiscal::MigrationProgress& p) {
        lastPercent = int(qint64(p.inserted) * 100 / p.total);
    };

    // Both always replace a full table: the first delete is made here.
    plainReload(suite, fiscal);
    QVector<double> ours, baseline;
    for (int r = 0; r < runs; ++r) {
        auto start = Clock::now();
        check(plainReload(suite, fiscal) == count, QStringLiteral("the plain reload missed rows"));
        baseline << msSince(start);

        messages.clear();
        start = Clock::now();
        const fiscal::MigrationOutcome out = fiscal::MigrateFiscalProducts(dm, report, values, gauges);
        ours << msSince(start);
        check(out.inserted == count && out.failed == 0 && messages.texts() == QStringList{fiscal::kMigrationSuccess},
              QStringLiteral("the migration did not insert every product: ") + messages.texts().join(u' '));
        check(lastPercent == 100, QStringLiteral("the gauges did not reach 100%"));
    }
    const double o = median(ours), b = median(baseline);
    std::printf("migration of %d products: ours %.0f ms, baseline (one prepared insert, one transaction) %.0f ms, "
                "ratio %.2f (target 2.00)\n",
                count, o, b, b > 0 ? o / b : 0.0);
    return 0;
}
