#pragma once
// Deleting a product without a screen: the password of the day, the count of
// the sale items that refer to a product, the deletion of a product with its
// lots (one transaction: both go, or neither), and the deactivation that
// takes its place for a product that has been sold. Boxes go through the
// Messages given; database errors propagate once the working copy shows the
// database as it stands.
#include <QDate>
#include <QString>
#include <functional>

class Messages;
class TDM;
struct ProductScreenState;

namespace products {

// Caption of the two confirmations before a product is deleted.
inline const QString kDeleteCaption = QStringLiteral("Exclusão");

// The deletion password of a day: its day and month written as the four
// digits ddmm, read as a number, plus the program's fixed offset. The same
// on every workstation on the same day; never stored.
int DeletePasswordOfDay(const QDate& day);

// Whether typed is the password of day. An entry that is not a whole number
// counts as 0, which no day's password is.
bool IsDeletePassword(const QString& typed, const QDate& day);

// The number of sale items (table itens) whose codprod is code.
int SaleItemCount(TDM& dm, const QString& code);

// Deletes the current product of the product list and every lot of its code
// in one transaction, with whatever else the list has pending. On a failure
// nothing is deleted, the list shows the product again, and the error is
// thrown. Afterwards the list is refreshed; an empty list closes the lots.
void DeleteCurrentProductWithLots(TDM& dm);

// Makes the current product inactive (GRUPO "REVI") and writes it. On a
// failure the list drops the change, the product stays active, and the error
// is thrown.
void DeactivateCurrentProduct(TDM& dm);

enum class DeleteAnswer {
    WrongPassword,  // "Senha incorreta" was shown; nothing changed
    NoProduct,      // no current product: nothing to delete
    Declined,       // a confirmation was not answered Yes, then No
    Deleted,        // the product and its lots are gone
    Deactivated,    // the product had been sold: it is inactive now
};

struct DeleteOutcome {
    DeleteAnswer answer = DeleteAnswer::WrongPassword;
    int saleItems = 0;
};

// Enter in the password entry: checks typed against today's password and,
// when "&Excluir" is waiting for it (state.DeletePasswordPending, cleared
// here), deletes the current product after two confirmations (the second
// must be answered No), or deactivates it when sale items refer to it.
// markedInactive runs once a deactivation is written, before its last
// message (the screen checks "Cadastro Inativo" there).
DeleteOutcome AnswerDeletePassword(TDM& dm, ProductScreenState& state, const QString& typed, const QDate& today,
                                   Messages& messages, const std::function<void()>& markedInactive = {});

}  // namespace products
