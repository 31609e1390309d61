#pragma once
// Data operations around the current product: its next code, its fiscal
// record, its stock total and lots, and the opening lot of a new product.
// Nothing here shows a box: results and failure texts go back to the screen.
#include "base/Decimal.h"
#include "data/ProductCodes.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDM;

// A text value for a bound parameter: never NULL, "" at least.
QVariant TextParam(const QString& s);

// The 59 columns the fiscal record is loaded with, in the order and with the
// ", " separators of the Produto select.
QString FiscalProductColumns();
// Column list of the opening-lot insert (no blank after "CODIGOEAN,").
QString LotInsertColumns();

// The highest product code of COMPONEN (every group, text order), split into
// number and prefix. ok is false for an empty table or a highest code no next
// code can be formed from: the caller must then create nothing. Errors of
// the statement propagate.
HighestCode NextProductNumber(TDM& dm);

// Loads the fiscal record of a product code (exactly as stored) into
// Produto. Any error leaves Produto closed and is otherwise ignored.
void LoadFiscalRecord(TDM& dm, const QString& fiscalProductColumns, const QString& code);

// Sums the current balances of the current product's lots, stores the sum in
// its QDEESTOQUE and posts it to the working copy (not applied); a failing
// post is ignored. Returns the total (0 without lots or without a readable
// sum); does nothing and returns 0 when the product has no code. An error of
// the sum itself propagates.
Decimal RefreshStockTotal(TDM& dm);

// Reopens ESTLOTE on the lots of a product code. Errors propagate.
void ReloadProductLots(TDM& dm, const QString& code);

// Laboratory of the store with this CNPJ (TABLAB), or "" when it has none.
QString AcharLab(TDM& dm, const QString& cnpj);

// Inserts the opening lot of the current product: one million units at
// the store's laboratory, expiring ten years from today. On failure returns
// false and sets *failureMessage (may be null) to the text the user is shown;
// the product's save goes on.
bool InsertOpeningLot(TDM& dm, const QString& lotInsertColumns, const QString& storeCnpj,
                      const QDate& today, QString* failureMessage);

// What the screen needs after another product became current.
struct AfterScrollResult {
    QString previousProductName;  // COMPONENTE, at most 70 characters
    bool productActive = true;    // GRUPO is not "REVI"
    bool hasRows = false;         // the product list holds at least one row
};

// Data part of the product list's after-scroll: loads the fiscal record (when
// a fiscal database is configured and the product has a code), recomputes
// the stock total and reloads the lots. Errors of the sum or of the lots
// propagate and end it there; previousProductName, when given, has by then
// received the product's name (it is taken before either).
AfterScrollResult ComponentesAfterScrollData(TDM& dm, const QString& fiscalDatabasePath,
                                             const QString& fiscalProductColumns,
                                             QString* previousProductName = nullptr);
