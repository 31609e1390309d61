/*
 * Finds the next free product code and starts new products on the product list.
 * NextFreeProductCode counts up from the highest registered code and checks each candidate against
 * the database and against the code column's width. StartNewProduct asks for a code before
 * touching the list, then empties the list, inserts a row and fills in the code and the starting
 * values. ProductCodeFromBarCode fills an empty code on the current row, using the bar code when
 * no product already holds it.
 */
#include "products/NewProduct.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "data/ProductCodes.h"
#include "data/ProductData.h"

namespace products {

namespace {

const QString kCode = QStringLiteral("CODIGO");
const QString kBarCode = QStringLiteral("DCB");

// A highest code can be followed by codes other products already hold (a
// shorter code sorts after longer ones in text order); this many are tried.
constexpr int kFreeCodeAttempts = 1000;

QString cannotFormCode(const QString& reason)
{
    return QStringLiteral("Não foi possível determinar o próximo código de produto: ") + reason;
}

// Counts in COMPONEN directly, so products the list does not currently hold are seen too. A
// missing result reads as 0, which means the code is free.
bool codeInUse(TDM& dm, const QString& code)
{
    const fb::Result r =
        dm.SQLConnection1->select(QStringLiteral("select count(*) from COMPONEN where CODIGO = ?"), {code});
    return r.rows.value(0).value(0).toLongLong() > 0;
}

// A row being inserted or edited counts even when the list is otherwise empty, which is the
// situation right after an insert into an emptied list.
bool hasCurrentRow(const ClientDataset& ds)
{
    return ds.isActive() && (ds.state() != ClientDataset::Browse || !ds.isEmpty());
}

}  // namespace

NextCodeResult NextFreeProductCode(TDM& dm)
{
    NextCodeResult result;
    // A longer code would be cut at the column's width and could repeat one.
    const int codeWidth = dm.Componentes->fieldDef(kCode).size;
    HighestCode highest = NextProductNumber(dm);
    if (!highest.ok) {
        // found without ok means a highest code exists but is not numeric, so no code can be
        // formed; when neither flag is set, the register is empty.
        if (highest.found) {
            result.problem = cannotFormCode(QStringLiteral("o maior código cadastrado (\"") + highest.text
                                            + QStringLiteral("\") não é numérico."));
            return result;
        }
        // No product at all: the register starts at 000001.
        highest = HighestCode{true, 0, QString()};
    }
    result.prefix = highest.prefix;
    qint64 n = highest.number;
    // Each attempt tries the next number. With a highest number of 41, the candidates are 42, 43
    // and so on, up to 1041 after 1000 attempts.
    for (int attempt = 0; attempt < kFreeCodeAttempts; ++attempt) {
        const QString code = FormatProductCode(++n, highest.prefix);
        // A candidate too long for the column ends the search with a problem instead of going on
        // to further numbers.
        if (code.size() > codeWidth) {
            result.problem = cannotFormCode(QStringLiteral("o código seguinte (\"") + code
                                            + QStringLiteral("\") não cabe no campo de código."));
            return result;
        }
        if (!codeInUse(dm, code)) {
            result.ok = true;
            result.code = code;
            return result;
        }
    }
    result.problem = cannotFormCode(QStringLiteral("não há código livre após o maior código cadastrado."));
    return result;
}

QList<std::pair<QString, QVariant>> NewProductStartingValues()
{
    return {
        {QStringLiteral("DENSIDADE"), 0},
        {QStringLiteral("DIVISORUNID"), 1},
        {QStringLiteral("GRUPO"), QStringLiteral("REV")},
        {QStringLiteral("UNID"), QStringLiteral("un")},
        {QStringLiteral("UNID_VENDA"), QStringLiteral("un")},
        {QStringLiteral("USAR_FORMPRECO"), QStringLiteral("S")},
        {QStringLiteral("FATORCORRECAO"), 1},
        {QStringLiteral("FATORDILUICAO"), 1},
        {QStringLiteral("GRUPOF"), QStringLiteral("N")},
        {QStringLiteral("USOCONTINUO"), QStringLiteral("N")},
        {QStringLiteral("USAEXCIPIENTE"), QStringLiteral("S")},
        {QStringLiteral("CONTROLADA"), QStringLiteral("Não")},
    };
}

void ApplyNewProductDefaults(ClientDataset& componentes, const QString& code)
{
    componentes.edit();
    // The code is set first, then the starting values in the order of NewProductStartingValues.
    // None of those values is CODIGO, so the code is not overwritten.
    componentes.setValue(kCode, code);
    for (const auto& [column, value] : NewProductStartingValues())
        componentes.setValue(column, value);
}

NewProductOutcome StartNewProduct(TDM& dm, Messages& messages)
{
    NewProductOutcome out;
    // The code first: when none can be formed, nothing is created.
    const NextCodeResult next = NextFreeProductCode(dm);
    out.prefix = next.prefix;
    if (!next.ok) {
        out.message = next.problem;
        messages.information(out.message);
        return out;
    }
    // The current product is taken before the list is reloaded empty, so it is still known after
    // the reload.
    out.remembered = ProductList(dm).current();
    ProductList(dm).reload(ProductSelects::emptyList());
    ClientDataset& products = *dm.Componentes;
    products.insert();
    ApplyNewProductDefaults(products, next.code);
    out.created = true;
    out.code = next.code;
    // Focus goes to the bar code rather than to the code field, which already holds the new code.
    out.focus = NewProductFocus::BarCode;
    return out;
}

BarCodeCodeOutcome ProductCodeFromBarCode(TDM& dm, Messages& messages)
{
    BarCodeCodeOutcome out;
    ClientDataset& products = *dm.Componentes;
    // Returns the default outcome when there is no row or the code is already filled, so an
    // existing code is never replaced.
    if (!hasCurrentRow(products) || !products.asString(kCode).isEmpty())
        return out;

    const QString barCode = products.asString(kBarCode);
    // The bar code becomes the product code only when it is non-empty and no product already holds
    // it as its code. Otherwise, the next free code is used, just as in StartNewProduct.
    if (!barCode.isEmpty() && !codeInUse(dm, barCode)) {
        out.kind = BarCodeCodeKind::FromBarCode;
        out.code = barCode;
    } else {
        const NextCodeResult next = NextFreeProductCode(dm);
        out.prefix = next.prefix;
        if (!next.ok) {
            out.kind = BarCodeCodeKind::Refused;
            out.message = next.problem;
            messages.information(out.message);
            return out;
        }
        out.kind = BarCodeCodeKind::NextFree;
        out.code = next.code;
    }
    // The code is written to the row in edit but not posted.
    products.edit();
    products.setValue(kCode, out.code);
    return out;
}

}  // namespace products
