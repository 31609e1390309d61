/*
 * Rebuilds the fiscal PRODUTO table on the second connection from the products of group "REV" read
 * on the first. MigrateFiscalProducts starts the report file, empties PRODUTO inside one
 * transaction, maps each product with rowOf and inserts it with the MigrationValues shared by
 * every row, appends a report entry for each refused row, then commits and tells the user the
 * outcome. MigrationValuesFromRecord takes those shared values from the fiscal record in Produto,
 * and MigrationStatementText renders the same insert with literal values for the report.
 */
#include "fiscal/FiscalMigration.h"

#include "base/Decimal.h"
#include "base/Error.h"
#include "base/Messages.h"
#include "base/TextRules.h"
#include "base/Win1252.h"
#include "data/ClientDataset.h"
#include "data/DM.h"

#include <QFile>

namespace fiscal {

namespace {

const QString kAccessCode = QStringLiteral("QMZ507316");
// The line naming the product in a report entry is cut to this many characters, so long names are
// shortened there.
constexpr int kFailureLineLength = 104;
// A GTIN longer than this gets an extra warning line in its report entry; since rowOf keeps up to
// 30 characters, lengths 15 to 30 are flagged.
constexpr int kMaxGtin = 14;
// A DCB shorter than this is written as "SEM GTIN" instead.
constexpr int kMinGtin = 8;

const QString kInsert = QStringLiteral(
    "Insert into PRODUTO (ID, id_unidade_produto, CODIGO_INTERNO, GTIN, NOME, DESCRICAO, descricao_pdv, VALOR_VENDA, "
    "qtd_estoque, IAT, IPPT, TAXA_ICMS, CFOP, CST, CSOSN, ECF_ICMS_ST, HASH_INCREMENTO, INTEGRADOR, ATIVO, "
    "CSOSN_SIMPLES, NCM) values (?, ?, ?,  ?,?, ?, ?, ?, ?, ?, ?, ?, ?,?, ?,?,? ,?,?, ?, ?)");

QByteArray bytes1252(const QString& text)
{
    // The whole text is tried first; only when it fails is each character tested on its own.
    if (std::optional<QByteArray> b = win1252::encode(text))
        return *b;
    // Texts come from the databases, which hold 1252 only; anything else is
    // shown as '?' rather than losing the line.
    QString plain = text;
    for (QChar& c : plain)
        if (!win1252::fits(QStringView(&c, 1)))
            c = QLatin1Char('?');
    return win1252::encode(plain).value_or(QByteArray());
}

void writeLines(const QString& path, QIODevice::OpenMode mode, const QStringList& lines)
{
    QFile file(path);
    // A file that cannot be opened, or is written only in part, throws NorvideError;
    // MigrateFiscalProducts does not catch it, so a report failure ends the migration before its
    // commit.
    if (!file.open(mode)) {
        throw NorvideError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                               .arg(path, file.errorString()));
    }
    QByteArray out;
    for (const QString& line : lines)
        out += bytes1252(line) + "\r\n";
    if (file.write(out) != out.size())
        throw NorvideError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                               .arg(path, file.errorString()));
}

QString quoted(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString numberText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString();
    return v.toString();
}

Decimal decimalOf(const QVariant& v, int scale)
{
    if (!v.isValid() || v.isNull())
        return Decimal(0, scale);
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().rescaled(scale);
    return Decimal::fromDouble(v.toDouble(), scale);
}

MigrationRow rowOf(const fb::Row& r, int id)
{
    // Columns as selected: COMPONENTE, EXCIPIENTE4, CODIGO, DCB, PRECOR.
    MigrationRow row;
    row.id = id;
    // Each value is cut to the length the PRODUTO insert takes: code 20, GTIN 30, name 80, PDV
    // description 30.
    row.code = r.value(2).toString().left(20);
    const QString dcb = r.value(3).toString();
    row.gtin = (dcb.size() < kMinGtin ? QStringLiteral("SEM GTIN") : dcb).left(30);
    row.nome = UpperAZ(r.value(0).toString()).left(80);
    const QString pdv = UpperAZ(r.value(1).toString()).left(30);
    // An empty EXCIPIENTE4 falls back to the first 30 characters of the name.
    row.pdv = pdv.isEmpty() ? row.nome.left(30) : pdv;
    // The price is kept as text at two decimals; paramsOf parses it back into a Decimal for
    // binding, and the report statement writes the same text.
    row.price = decimalOf(r.value(4), 2).toString();
    return row;
}

QVariantList paramsOf(const MigrationRow& row, const MigrationValues& v)
{
    // The order follows kInsert's 21 columns; the name fills both NOME and DESCRICAO, and the
    // fixed values are repeated literally in MigrationStatementText.
    return {row.id,  1,       row.code, row.gtin, row.nome, row.nome, row.pdv,
            QVariant::fromValue(*Decimal::parse(row.price)), v.stock, v.iat, v.ippt, v.icms,
            QStringLiteral("5102"), v.cst, QStringLiteral("102"), v.st, 2, QStringLiteral("N"), QStringLiteral("S"),
            QStringLiteral("102"), v.ncm};
}

QStringList reportEntry(const MigrationRow& row, const MigrationValues& v)
{
    QStringList lines{QStringLiteral("   "),
                      (QStringLiteral("Erro tentando migrar \"") + row.nome + QStringLiteral("\":"))
                          .left(kFailureLineLength)};
    if (row.gtin.size() > kMaxGtin)
        lines << QStringLiteral("O CODIGO DE BARRAS está com mais de 14 dígitos!");
    lines << MigrationStatementText(row, v);
    return lines;
}

}  // namespace

bool IsMigrationAccessCode(const QString& typed)
{
    return UpperAZ(typed) == kAccessCode;
}

QString MigrationErrorsMessage(int failures)
{
    return QStringLiteral("Foram encontrados ") + QString::number(failures)
        + QStringLiteral(" erros durante a migração.\rFavor corrigir os erros informados em "
                         "C:\\BORVANTE\\InsProduto.txt e tentar a migração novamente.");
}

void ApplySimplesNacionalDefaults(ClientDataset& produto)
{
    // The row is only put into edit and filled; nothing is posted here, so the caller's post
    // decides whether the values are kept.
    produto.edit();
    produto.setValue(QStringLiteral("IAT"), QStringLiteral("A"));
    produto.setValue(QStringLiteral("IPPT"), QStringLiteral("1"));
    produto.setValue(QStringLiteral("NCM"), QStringLiteral("40129010"));
    produto.setValue(QStringLiteral("TAXA_ICMS"), QVariant::fromValue(Decimal(18, 0)));
    produto.setValue(QStringLiteral("CST"), QStringLiteral("000"));
    produto.setValue(QStringLiteral("CSOSN"), QStringLiteral("102"));
    produto.setValue(QStringLiteral("ECF_ICMS_ST"), QStringLiteral("18"));
    produto.setValue(QStringLiteral("CFOP"), QStringLiteral("5102"));
}

MigrationValues MigrationValuesFromRecord(const ClientDataset& produto)
{
    MigrationValues v;
    if (!produto.isActive() || produto.isEmpty())
        return v;
    // Texts are cut to the column lengths the insert takes; the ICMS rate and the stock stay raw
    // values, so numberText and the binding see their own type.
    v.cst = produto.asString(QStringLiteral("CST")).left(3);
    v.ncm = produto.asString(QStringLiteral("NCM")).left(20);
    v.iat = produto.asString(QStringLiteral("IAT")).left(10);
    v.ippt = produto.asString(QStringLiteral("IPPT")).left(10);
    v.st = produto.asString(QStringLiteral("ECF_ICMS_ST")).left(10);
    v.icms = produto.value(QStringLiteral("TAXA_ICMS"));
    v.stock = produto.value(QStringLiteral("QTD_ESTOQUE"));
    return v;
}

QString MigrationStatementText(const MigrationRow& row, const MigrationValues& v)
{
    // Must list the same columns and fixed values, in the same order, as kInsert and paramsOf,
    // since this text is what the report shows for a refused row.
    return QStringLiteral("Insert into PRODUTO (ID, id_unidade_produto, CODIGO_INTERNO, GTIN, NOME, DESCRICAO, "
                          "descricao_pdv, VALOR_VENDA, qtd_estoque, IAT, IPPT, TAXA_ICMS, CFOP, CST, CSOSN, "
                          "ECF_ICMS_ST, HASH_INCREMENTO, INTEGRADOR, ATIVO, CSOSN_SIMPLES, NCM) values (")
        + QString::number(row.id) + QStringLiteral(", 1, ") + quoted(row.code) + QStringLiteral(",  ")
        + quoted(row.gtin) + QStringLiteral(",") + quoted(row.nome) + QStringLiteral(", ") + quoted(row.nome)
        + QStringLiteral(", ") + quoted(row.pdv) + QStringLiteral(", ") + row.price + QStringLiteral(", ")
        + numberText(v.stock) + QStringLiteral(", ") + quoted(v.iat) + QStringLiteral(", ") + quoted(v.ippt)
        + QStringLiteral(", ") + numberText(v.icms) + QStringLiteral(", '5102',") + quoted(v.cst)
        + QStringLiteral(", '102',") + quoted(v.st) + QStringLiteral(",2 ,'N','S', '102', ") + quoted(v.ncm)
        + QStringLiteral(")");
}

MigrationOutcome MigrateFiscalProducts(TDM& dm, const QString& reportPath, const MigrationValues& values,
                                       const std::function<void(const MigrationProgress&)>& progress)
{
    // The report is truncated and given its heading before anything else, so a run without
    // failures leaves only the heading.
    writeLines(reportPath, QIODevice::WriteOnly | QIODevice::Truncate,
               {QStringLiteral("INCONSISTENCIAS ENCONTRADAS DURANTE A MIGRAÇÃO DOS DADOS"), QString(56, u'-')});

    MigrationOutcome out;
    // The whole reload is one transaction: until it commits, the point of sale
    // goes on selling from the table as it was.
    fb::Transaction t = dm.SQLConnection2->attachment().begin();
    // If PRODUTO cannot be emptied, the transaction is rolled back and the outcome returns before
    // started is set.
    try {
        t.execute(QStringLiteral("Delete from PRODUTO"));
    } catch (const fb::Error&) {
        t.rollback();
        Messages::current().information(kCannotEmptyProduto);
        return out;
    }
    out.started = true;

    const fb::Result products =
        dm.SQLConnection1->select(QStringLiteral("Select COMPONENTE, EXCIPIENTE4, CODIGO, DCB, PRECOR from COMPONEN "
                                                 "where GRUPO = ?"),
                                  {QStringLiteral("REV")});
    MigrationProgress p;
    p.total = out.total = int(products.rows.size());
    for (const fb::Row& r : products.rows) {
        // The id is the count of rows inserted so far, so ids stay consecutive among inserted
        // rows: when the second row is refused, the third reuses the id the second was given.
        const MigrationRow row = rowOf(r, p.inserted);
        p.failedName.clear();
        try {
            // Firebird undoes a failed statement alone (its own savepoint):
            // the products inserted before it stay in the transaction.
            t.execute(kInsert, paramsOf(row, values));
            ++p.inserted;
        } catch (const fb::Error& e) {
            // A lost connection ends the loop and propagates without a commit; any other error
            // counts the row as failed and sends it to the report.
            if (e.connectionLost())
                throw;
            ++p.failed;
            p.failedName = row.nome;
            out.lastFailedName = row.nome;
            writeLines(reportPath, QIODevice::WriteOnly | QIODevice::Append, reportEntry(row, values));
        }
        // The callback gets the counts after every row, and failedName only for the row just
        // refused, since it is cleared at the top of each pass.
        if (progress)
            progress(p);
    }
    // The commit comes after all rows, refused ones included, so the table is replaced even when
    // some products failed.
    t.commit();

    out.inserted = p.inserted;
    out.failed = p.failed;
    if (out.failed == 0)
        Messages::current().information(kMigrationSuccess);
    else
        Messages::current().information(MigrationErrorsMessage(out.failed));
    return out;
}

}  // namespace fiscal
