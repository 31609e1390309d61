/*
 * Finds or creates the product's row in PRODUTO and leaves it loaded in dm.Produto in edit state
 * for the NFC-e panel. OpenFiscalRecord first runs the field checks, then looks the row up by
 * CODIGO_INTERNO. When the row is missing, it inserts a bare row with the next id, confirms it
 * with a second lookup, loads it and completes it. An existing row has only its mirrored values
 * refreshed. The SQL helpers share dm.SQLQuery2 and each one closes it before setting new SQL;
 * ValidLotStock uses dm.SQLQuery1.
 */
#include "fiscal/FiscalRecord.h"

#include "base/Messages.h"
#include "base/Settings.h"
#include "base/ValueText.h"
#include "data/DM.h"
#include "data/ProductData.h"
#include "fiscal/FiscalMirror.h"

namespace fiscal {

namespace {

constexpr int kAccessMessageLength = 145;

// The CODIGO_INTERNO of the first PRODUTO row of a code; "" without one.
// Errors propagate.
QString storedFiscalCode(TDM& dm, const QString& code)
{
    Query& q = dm.SQLQuery2;
    QueryCloser closer{q};
    q.close();
    q.setSql(QStringLiteral("Select * from PRODUTO where CODIGO_INTERNO = ?"), {TextParam(code)});
    q.open();
    return q.value(QStringLiteral("CODIGO_INTERNO")).toString();
}

int nextFiscalId(TDM& dm)
{
    Query& q = dm.SQLQuery2;
    QueryCloser closer{q};
    q.close();
    q.setSql(QStringLiteral("Select MAX(ID) AS MAIORID FROM PRODUTO"));
    q.open();
    const QVariant highest = q.value(QStringLiteral("MAIORID"));
    // An empty table gives a null MAX, so ids start at 1; a highest id of 41 gives 42.
    return (highest.isValid() && !highest.isNull() ? highest.toInt() : 0) + 1;
}

void insertFiscalRow(TDM& dm, int id, const QString& code)
{
    Query& q = dm.SQLQuery2;
    QueryCloser closer{q};
    q.close();
    // Only the key, the unit and fixed tax codes are written here. Names, price, stock and the
    // remaining defaults come from completeCreatedRecord once the row is loaded.
    q.setSql(QStringLiteral("Insert into PRODUTO (ID, CODIGO_INTERNO, ID_UNIDADE_PRODUTO, IAT, ECF_ICMS_ST, IPPT, "
                            "CSOSN) Values (?, ?, ?, ?, ?, ?, ?)"),
             {id, TextParam(code), 1, QStringLiteral("A"), QStringLiteral("FF"), QStringLiteral("T"),
              QStringLiteral("202")});
    q.execSql();
}

QStringList distinctValues(TDM& dm, const QString& sql, const QString& column)
{
    Query& q = dm.SQLQuery2;
    QueryCloser closer{q};
    q.close();
    q.setSql(sql);
    q.open();
    QStringList values;
    // Each row is read by its index, so the list keeps the order the query returned.
    for (int i = 0; i < q.rowCount(); ++i)
        values << q.value(column, i).toString();
    return values;
}

void setWhenEmpty(ClientDataset& produto, const QString& field, const QVariant& value)
{
    // A column that already holds text keeps it; only an empty one takes the default.
    if (produto.asString(field).isEmpty())
        produto.setValue(field, value);
}

// Steps of a newly created row after it is loaded: the product's values, the
// defaults of the empty columns, the valid-lot stock, the write, and the
// lists of the values PRODUTO now holds.
void completeCreatedRecord(TDM& dm, const QString& code, const QDate& today, FiscalOpenOutcome& out)
{
    ClientDataset& produto = *dm.Produto;
    produto.edit();
    SetMirroredValues(produto, ProductMirroredValues(*dm.Componentes), true);
    // The unit is overwritten unconditionally, unlike the three tax codes below.
    produto.setValue(QStringLiteral("ID_UNIDADE_PRODUTO"), 1);
    setWhenEmpty(produto, QStringLiteral("IAT"), QStringLiteral("A"));
    setWhenEmpty(produto, QStringLiteral("IPPT"), QStringLiteral("T"));
    setWhenEmpty(produto, QStringLiteral("ECF_ICMS_ST"), QStringLiteral("FF"));

    double stock = 0;
    try {
        stock = ValidLotStock(dm, code, today);
    } catch (const NorvideError&) {
        // A sum that cannot be read counts as no stock.
    }
    // Stock is written only into a null column; for example, valid lots summing 7.5 give 7.500000.
    if (produto.isNull(QStringLiteral("QTD_ESTOQUE")))
        produto.setValue(QStringLiteral("QTD_ESTOQUE"), QVariant::fromValue(Decimal::fromDouble(stock, 6)));
    // The post writes the completed row, and the following edit puts the record back into the edit
    // state the panel expects.
    produto.post();
    produto.edit();

    // The lists are read after the post, so they already include the codes of the new row.
    out.cfops = distinctValues(dm, QStringLiteral("Select Distinct(CFOP) as CFOPS from PRODUTO where CFOP is not NULL"),
                               QStringLiteral("CFOPS"));
    out.csosns = distinctValues(
        dm, QStringLiteral("Select Distinct(CSOSN) as CSOSNS from PRODUTO where CSOSN is not NULL"),
        QStringLiteral("CSOSNS"));
    out.csts = distinctValues(dm, QStringLiteral("Select Distinct(CST) as CSTS from PRODUTO where CST is not NULL"),
                              QStringLiteral("CSTS"));
    out.listsRebuilt = true;
}

// The existing row takes the product's current name, short description, bar
// code and price; its tax data and stock stay as stored.
void refreshExistingRecord(TDM& dm)
{
    ClientDataset& produto = *dm.Produto;
    try {
        produto.edit();
        // False leaves ATIVO as stored on an existing row.
        SetMirroredValues(produto, ProductMirroredValues(*dm.Componentes), false);
        produto.post();
        produto.edit();
    } catch (const NorvideError&) {
        // The panel opens all the same; what could not be written is shown
        // as loaded.
    }
}

}  // namespace

QString FiscalAccessFailureMessage(const SuiteSettings& settings)
{
    if (settings.fiscalSystemName.isEmpty())
        return kFiscalSystemDisabled;
    // The message is cut to kAccessMessageLength characters, so a long path is truncated in the
    // box.
    return (QStringLiteral("Não foi possível acessar o banco de dados \"") + settings.fiscalDatabasePath
            + QStringLiteral("\"!"))
        .left(kAccessMessageLength);
}

CheckFocus CheckFieldsForFiscalPanel(const ProductFieldTexts& fields, const QLocale& locale)
{
    Messages& m = Messages::current();
    if (fields.barCode.isEmpty()) {
        m.warning(kFiscalCheckCaption, kBarCodeRequired);
        return CheckFocus::BarCode;
    }
    if (fields.name.isEmpty()) {
        m.warning(kFiscalCheckCaption, kNameRequired);
        return CheckFocus::Name;
    }
    if (fields.unit.isEmpty()) {
        m.warning(kFiscalCheckCaption, kUnitRequired);
        return CheckFocus::Unit;
    }
    // A text that is no number is no price either.
    const ValueReading price = ReadValueText(fields.salePrice, {ValueKind::Decimal, 15, 8}, locale);
    // The check fails when the text does not read, reads to no value, or is zero or negative. In a
    // locale with comma decimals, "0,00" fails and "1,50" passes.
    if (!price.ok() || !price.value.isValid() || !(price.value.value<Decimal>() > Decimal())) {
        m.warning(kFiscalCheckCaption, kPriceNotPositive);
        return CheckFocus::UnitCost;
    }
    return CheckFocus::None;
}

double ValidLotStock(TDM& dm, const QString& code, const QDate& today)
{
    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    q.close();
    q.setSql(QStringLiteral("Select sum(SALDOCORRENTE) EstoqueAtual from ESTLOTE where CODIGO = ? AND VALIDADE >= ? "
                            "and LABORATORIO <> ? and LABORATORIO <> ? and LABORATORIO <> ?"),
             {TextParam(code), today, QStringLiteral("EmTransito"), QStringLiteral("Terceiros"),
              QStringLiteral("Controle Qualidade")});
    q.open();
    const QVariant v = q.value(QStringLiteral("EstoqueAtual"));
    // With no qualifying lot the sum is null, which returns 0.
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

FiscalOpenOutcome OpenFiscalRecord(TDM& dm, const SuiteSettings& settings, const QString& fiscalProductColumns,
                                   const ProductFieldTexts& fields, const QLocale& locale, const QDate& today)
{
    FiscalOpenOutcome out;
    out.focus = CheckFieldsForFiscalPanel(fields, locale);
    if (out.focus != CheckFocus::None)
        return out;

    Messages& m = Messages::current();
    const QString code = CurrentText(*dm.Componentes, QStringLiteral("CODIGO"));
    QString found;
    try {
        found = storedFiscalCode(dm, code);
    } catch (const NorvideError&) {
        m.information(kFiscalTableUnavailable);
        return out;
    }

    // A missing row yields "", which differs from any non-empty code.
    if (found != code) {
        // Neither call is inside a try, so their errors leave this function uncaught.
        insertFiscalRow(dm, nextFiscalId(dm), code);
        bool inserted = false;
        try {
            // A lookup error counts the same as a row that was not found.
            inserted = storedFiscalCode(dm, code) == code;
        } catch (const NorvideError&) {
        }
        if (!inserted) {
            m.information(kFiscalInsertNotFound);
            return out;
        }
        // Created is set before completion, so an outcome can report created while show stays
        // false.
        out.created = true;
        LoadFiscalRecord(dm, fiscalProductColumns, code);
        try {
            completeCreatedRecord(dm, code, today, out);
        } catch (const NorvideError&) {
            m.information(FiscalAccessFailureMessage(settings));
            return out;
        }
        out.show = true;
        return out;
    }

    LoadFiscalRecord(dm, fiscalProductColumns, code);
    // refreshExistingRecord swallows its own errors, so the panel is shown even if the refresh
    // failed.
    refreshExistingRecord(dm);
    out.show = true;
    return out;
}

void PostFiscalRecordQuietly(TDM& dm)
{
    try {
        dm.Produto->post();
    } catch (const NorvideError&) {
    }
}

}  // namespace fiscal
