#pragma once
// The data side of the four lookup registers (manufacturers, generic names,
// price groups, families): whether a typed name is in its register, what the
// register shows when the panel opens, copying the chosen name into the
// product, and posting, cancelling and deleting register rows. No widgets:
// questions and reports go through Messages.
#include <QString>

class ClientDataset;
class Messages;
class TDM;

namespace registers {

enum class Register { Manufacturers, GenericNames, PriceGroups, Families };

struct RegisterDef {
    Register which;
    const char* dataset;        // client dataset of the data module
    const char* nameColumn;     // compared with the product field and copied
    const char* productColumn;  // in COMPONEN
    // The existence query, with the compared name as its one parameter;
    // none for manufacturers, which are looked for in the register itself.
    const char* existsQuery;
};

const RegisterDef& registerDef(Register which);

enum class LeaveOutcome {
    Empty,       // nothing typed: no check
    Found,       // the register holds the name: nothing opens
    PanelOpens,  // not held: the register is open for the panel
};

struct LeaveCheck {
    LeaveOutcome outcome = LeaveOutcome::Empty;
    // PanelOpens on an empty register (not manufacturers): a new row holding
    // the name waits, unposted, as the current row.
    bool appended = false;
};

// Leaving the product field with `name` (already normalised). Found: the
// register is left closed. PanelOpens: the register is open; its current row
// is the one whose name equals `name` exactly when there is one (generic
// names, price groups, families), else the first. Database errors propagate
// and nothing opens.
LeaveCheck CheckOnLeaving(TDM& dm, Register which, const QString& name);

// Posts the register's pending row. What the working copy refuses (a required
// value missing) is ignored and the row stays as it is. False when the
// database refused the row: the user has been told with the database's words
// and the change stays pending.
bool PostRegisterRow(ClientDataset& reg, Messages& messages);

// Cancels the register's pending change; an inserted row that was not posted
// goes away. Errors are ignored.
void CancelRegisterRow(ClientDataset& reg);

// The name of the register's current row ("" without one).
QString CurrentName(const ClientDataset& reg, Register which);
bool HasCurrentRow(const ClientDataset& reg);

// Writes `name` into the product's column of the register, putting the
// product row into edit state first.
void CopyIntoProduct(ClientDataset& componentes, Register which, const QString& name);

// Ctrl+Del in a writable grid: asks "Delete record?" and deletes the current
// row on OK (the after-delete rule writes it through). True when deleted.
bool DeleteRegisterRow(ClientDataset& reg, Messages& messages);

// Stores a column of the current row in capitalised form. Nothing happens
// when the row is not being edited or the column is empty.
void CapitaliseCurrent(ClientDataset& reg, const QString& column);

}  // namespace registers
