#pragma once
// Browsing and searching the resale products without a screen: the search of
// the entry "Nome ou Código de Barras do Produto" (by description or by bar
// code, with the nearest descriptions when no description matches), taking
// or leaving a nearest description, and "&Mostrar Todos". Each operation
// reloads the product list Componentes (or the name list CompNome) of the
// data module and returns what the screen must show next; boxes go through
// the Messages it is given. Database errors propagate.
#include "products/ProductList.h"
#include "products/ProductSelects.h"

#include <QString>

class ClientDataset;
class Messages;
class TDM;

namespace products {

// The LIKE pattern for "starts with text", with the pattern characters of
// text ('%', '_' and the escape itself) escaped by '\'.
QString StartsWithPattern(const QString& text);

// --- the search ------------------------------------------------------------

enum class SearchKind {
    EmptyEntry,       // nothing typed: the warning was shown, nothing searched
    Found,            // the product list was reloaded with `select`
    NearestNames,     // no exact description: CompNome holds the nearest ones
    BarCodeNotFound,  // the message was shown; the list is untouched
};

// Where the screen puts the focus after a search.
enum class SearchFocus {
    SearchEntry,    // NomeComponente
    NearestNames,   // GradeCompNomes, on its first column
};

struct SearchOutcome {
    SearchKind kind = SearchKind::EmptyEntry;
    bool byBarCode = false;     // the entry began with a digit 0 to 9
    // The text the entry must hold now: a description search normalises it,
    // every other case leaves it as typed.
    QString entry;
    ProductSelect select;       // Found: the select the list now has
    int nearestRecNo = 0;       // NearestNames: CompNome's current row (0: empty list)
    QString caption;            // of the box shown ("" for a plain information box)
    QString message;            // the box shown, "" for none
    SearchFocus focus = SearchFocus::SearchEntry;
    // The search panel Painel_Pesquisa stays (or comes back) on screen.
    bool searchPanelOpen = false;
    // The browse toolbar pnl_Cabecalho_Principal is enabled again.
    bool browseToolbarEnabled = false;
    // Found: the list is in filtered mode ("&Mostrar Todos" shown, navigator
    // hidden) and both search panels are hidden.
    bool filteredMode = false;
};

inline const QString kSearchCaption = QStringLiteral("Pesquisa Produto");
inline const QString kEmptySearchMessage =
    QStringLiteral("Preencha o campo \"Nome ou Código do Produto\" por favor.");
// "Código " + code + " não encontrado no Cad. de Produtos."
QString BarCodeNotFoundMessage(const QString& code);

// "Localizar": an entry beginning with a digit 0 to 9 is a bar code, anything
// else a description. A description found in COMPONEN (any group, any letter
// case) reloads the list with the one-description select; otherwise CompNome
// is opened on the resale products whose description starts with it,
// positioned on the nearest. A bar code found (any group, exact) reloads the
// list with the one-bar-code select; otherwise the message is shown and the
// list stays as it was. A value longer than its column matches nothing.
SearchOutcome SearchProducts(TDM& dm, const QString& typedEntry, Messages& messages);

// "Enter" of the nearest descriptions: reloads the list with the
// one-description select of CompNome's current description and closes
// CompNome. Returns that select (the list shows no product when CompNome was
// closed or empty).
ProductSelect TakeNearestDescription(TDM& dm);

// "Esc" of the nearest descriptions: closes CompNome; the list is untouched.
void LeaveNearestDescriptions(TDM& dm);

// "&Mostrar Todos": refreshes the list quietly, remembers the current
// product, reloads the whole list and positions it on the remembered
// description. Returns the remembered product.
RememberedProduct ShowAllProducts(TDM& dm);

}  // namespace products
