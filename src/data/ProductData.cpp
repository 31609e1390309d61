/*
 * Reads and refreshes the data of the current product of Componentes, using the data module's
 * shared SQLQuery1 for one-off statements and its Produto and ESTLOTE working copies for the
 * fiscal record and the lots. Each use of SQLQuery1 closes it first and holds a QueryCloser, so
 * the query is left closed for the next user even when a statement throws.
 * ComponentesAfterScrollData chains the other steps in a fixed order: fiscal record, product name,
 * stock total, lots.
 */
#include "data/ProductData.h"

#include "data/Catalogue.h"
#include "data/DM.h"

QVariant TextParam(const QString& s)
{
    // A null QString becomes "", so a bound text parameter is never NULL; for example AcharLab's
    // null result reaches the lot insert as "".
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

namespace {

// Closing after a failed open; a failure of the close changes nothing more.
void closeQuietly(ClientDataset& ds)
{
    try {
        ds.close();
    } catch (const NorvideError&) {
    }
}

Decimal readTotal(const QVariant& v)
{
    // A SUM over no lots yields NULL, which gives the default Decimal.
    if (!v.isValid() || v.isNull())
        return Decimal();
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    // Other numeric types go through double at eight decimal places; a value that does not convert
    // also gives the default Decimal.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? Decimal::fromDouble(d, 8) : Decimal();
}

}  // namespace

QString FiscalProductColumns()
{
    return SelectColumnList(QStringLiteral("Produto"));
}

QString LotInsertColumns()
{
    return QStringLiteral(
        "DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, CODIGOEAN,FABRICANTE, "
        "VALIDADE, SITUACAO, DENSIDADE, FATORCORRECAO, LABORATORIO, CONTROLADA, PRECOCUSTO, PRECOVENDA, "
        "ESTOQUECUSTO, ESTOQUEVENDA");
}

HighestCode NextProductNumber(TDM& dm)
{
    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    // SQLQuery1 is shared, so whatever an earlier user left open is closed before the statement
    // text is replaced.
    q.close();
    q.setSql(QStringLiteral("select Max(CODIGO) as UltCod from Componen"));
    q.open();
    return ParseHighestProductCode(q.value(QStringLiteral("UltCod")));
}

void LoadFiscalRecord(TDM& dm, const QString& fiscalProductColumns, const QString& code)
{
    ClientDataset& produto = *dm.Produto;
    try {
        produto.close();
        produto.setCommandText(
            QStringLiteral("Select ") + fiscalProductColumns + QStringLiteral(" from PRODUTO where CODIGO_INTERNO = ?"),
            {TextParam(code)});
        produto.open();
    } catch (const NorvideError&) {
        // Without a fiscal record the later fiscal writes simply have
        // nothing to write; the product screen goes on.
        closeQuietly(produto);
    }
}

Decimal RefreshStockTotal(TDM& dm)
{
    ClientDataset& componentes = *dm.Componentes;
    const QString code = CurrentText(componentes, QStringLiteral("CODIGO"));
    // Without a code there is no lot to sum, and the row is not put into edit.
    if (code.isEmpty())
        return Decimal();

    Decimal total;
    {
        Query& q = dm.SQLQuery1;
        QueryCloser closer{q};
        q.close();
        q.setSql(QStringLiteral("Select SUM(SALDOCORRENTE) as TOTALESTOQUE from ESTLOTE where CODIGO = ?"), {code});
        q.open();
        total = readTotal(q.value(QStringLiteral("TOTALESTOQUE")));
    }

    // Stored in the working copy only: it reaches COMPONEN with the next
    // save, and the next time the product becomes current it is recomputed.
    try {
        componentes.edit();
        componentes.setValue(QStringLiteral("QDEESTOQUE"), total.toDouble());
        componentes.post();
    } catch (const NorvideError&) {
    }
    return total;
}

void ReloadProductLots(TDM& dm, const QString& code)
{
    ClientDataset& lots = *dm.ESTLOTE;
    // An empty code binds "" and so selects only lots whose CODIGO is empty.
    lots.close();
    lots.setCommandText(
        QStringLiteral("Select DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, "
                       "CODIGOEAN, FABRICANTE, VALIDADE, SITUACAO, DENSIDADE, FATORCORRECAO, LABORATORIO, "
                       "CONTROLADA from ESTLOTE where CODIGO = ?"),
        {TextParam(code)});
    lots.open();
}

QString AcharLab(TDM& dm, const QString& cnpj)
{
    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    q.close();
    q.setSql(QStringLiteral("Select LABORATORIO, LOJA from TABLAB where LOJA = ?"), {TextParam(cnpj)});
    q.open();
    // No row, or a LOJA that differs from the CNPJ, returns a null QString, which TextParam later
    // binds as "".
    if (q.isEmpty() || q.value(QStringLiteral("LOJA")).toString() != cnpj)
        return QString();
    return q.value(QStringLiteral("LABORATORIO")).toString();
}

bool InsertOpeningLot(TDM& dm, const QString& lotInsertColumns, const QString& storeCnpj,
                      const QDate& today, QString* failureMessage)
{
    const ClientDataset& product = *dm.Componentes;
    // Read before the try so the failure message can name the product whether the lookup or the
    // insert failed.
    const QString name = CurrentText(product, QStringLiteral("COMPONENTE"));
    try {
        // The laboratory lookup sits inside the try, so its failure also ends in the returned
        // false and the message.
        const QString lab = AcharLab(dm, storeCnpj);
        Query& q = dm.SQLQuery1;
        QueryCloser closer{q};
        q.close();
        // The values follow LotInsertColumns one for one: name, '-' as lot, lab as supplier, code,
        // 1000000 as expected and current balance, unit, DCB as EAN, empty manufacturer, expiry
        // 120 months after today, 'Estoque', density and correction 1, lab, CONTROLADA, and NULL
        // for the four prices.
        q.setSql(QStringLiteral("INSERT INTO ESTLOTE (") + lotInsertColumns
                     + QStringLiteral(") VALUES (?, '-', ?, ?, 1000000, 1000000, ?, ?, '', ?, 'Estoque', 1, 1, ?, ?, "
                                      "NULL, NULL, NULL, NULL)"),
                 {TextParam(name), TextParam(lab), TextParam(CurrentText(product, QStringLiteral("CODIGO"))),
                  TextParam(CurrentText(product, QStringLiteral("UNID"))),
                  TextParam(CurrentText(product, QStringLiteral("DCB"))), today.addMonths(120), TextParam(lab),
                  TextParam(CurrentText(product, QStringLiteral("CONTROLADA")))});
        q.execSql();
        return true;
    } catch (const NorvideError&) {
    }
    if (failureMessage)
        *failureMessage = QStringLiteral("Erro ao tentar incluir estoque para \"'") + name
            + QStringLiteral("'\". Insira o estoque manualmente acessando a \"Tela Posição Atual do Estoque\".");
    return false;
}

AfterScrollResult ComponentesAfterScrollData(TDM& dm, const QString& fiscalDatabasePath,
                                             const QString& fiscalProductColumns, QString* previousProductName)
{
    ClientDataset& componentes = *dm.Componentes;
    const QString code = CurrentText(componentes, QStringLiteral("CODIGO"));

    // Only with a fiscal database path set and a product code is the fiscal record loaded;
    // otherwise Produto keeps what it held.
    if (!fiscalDatabasePath.isEmpty() && !code.isEmpty())
        LoadFiscalRecord(dm, fiscalProductColumns, code);

    AfterScrollResult result;
    result.previousProductName = CurrentText(componentes, QStringLiteral("COMPONENTE")).left(70);
    // Taken before the steps that can fail: a failing sum or lot reload
    // leaves the name of the product that did become current.
    if (previousProductName)
        *previousProductName = result.previousProductName;

    RefreshStockTotal(dm);
    ReloadProductLots(dm, code);

    // Any group other than exactly "REVI", an empty one included, counts as active.
    result.productActive = CurrentText(componentes, QStringLiteral("GRUPO")) != QLatin1String("REVI");
    result.hasRows = componentes.isActive() && componentes.recordCount() > 0;
    return result;
}
