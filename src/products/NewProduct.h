#pragma once
// A new product without a screen: the next free product code, the values a
// new resale product starts with ("&Novo"), and the internal code a row
// without one takes from its bar code when the bar-code field is left.
// Boxes go through the Messages given; database errors propagate.
#include "products/ProductSearch.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class ClientDataset;
class Messages;
class TDM;

namespace products {

// The code "&Novo" gives, or why none can be formed.
struct NextCodeResult {
    bool ok = false;
    QString code;     // the next product code ("000124", "AB0124")
    QString prefix;   // ProductCodePrefix of the highest code
    QString problem;  // the message the user is shown when !ok
};

// The next free product code after the highest one in COMPONEN (every group,
// text order). An empty table starts at 000001. Codes after the highest that
// other products already hold are skipped. A highest code from which no next
// code can be formed (not a number, nor two characters and a number), or a
// next code too long for the code column, is reported in `problem`.
NextCodeResult NextFreeProductCode(TDM& dm);

// The starting values of a new resale product, in the order "&Novo" writes
// them. MULTIPLICADOR is not among them: the list's after-insert rule gives
// it DefaultMarkupPercent.
QList<std::pair<QString, QVariant>> NewProductStartingValues();

// Writes code and the starting values into the current row of the product
// list, putting it in edit state first.
void ApplyNewProductDefaults(ClientDataset& componentes, const QString& code);

// Where the screen puts the focus after "&Novo".
enum class NewProductFocus {
    None,        // nothing was created
    BarCode,     // dbedtDCB, once the description field DBEdit1 had it
};

struct NewProductOutcome {
    bool created = false;      // the list holds the new row, in edit state
    QString code;              // its CODIGO
    QString prefix;            // ProductCodePrefix (also when nothing was created)
    QString message;           // the box shown, "" for none
    RememberedProduct remembered;  // the product current before (Desfazer returns to it)
    NewProductFocus focus = NewProductFocus::None;
};

// "&Novo", the data part: the next free code first (when none can be formed
// its problem is shown and nothing changes); then the current product is
// remembered, the list reloaded with the empty-list select, a row inserted
// (after-insert rules apply) and given the code and the starting values.
NewProductOutcome StartNewProduct(TDM& dm, Messages& messages);

// What leaving the bar-code field did to the code of the current row.
enum class BarCodeCodeKind {
    Unchanged,   // no current row, or the row has a code already
    FromBarCode, // the bar code became the internal code
    NextFree,    // no bar code, or one another product holds as its code
    Refused,     // no next code could be formed: the problem was shown
};

struct BarCodeCodeOutcome {
    BarCodeCodeKind kind = BarCodeCodeKind::Unchanged;
    QString code;     // the CODIGO written ("" when none)
    QString prefix;   // NextFree and Refused: ProductCodePrefix
    QString message;  // Refused: the box shown
};

// Leaving dbedtDCB: a current row of the product list without a code takes
// its bar code as code, unless another product holds that code already or
// there is no bar code; then it takes the next free product code, so that no
// two products share a code.
BarCodeCodeOutcome ProductCodeFromBarCode(TDM& dm, Messages& messages);

}  // namespace products
