#pragma once
// The product fields chosen from lists: the stock unit (checked against the
// units register), the controlled setting that governs the controlled-
// substance list and the prescription type, and the list code's fit in the
// product's column. No widgets: messages go through Messages.
#include <QString>

class ClientDataset;
class Messages;
class TDM;

namespace products {

inline const QString kUnitNotInRegister = QStringLiteral("Unidade não especificada na Tabela de Unidades.");

struct UnitCheck {
    bool accepted = false;
    QString unit;  // accepted: the unit as the register holds it (lower case)
};

// Leaving the unit combo with `typed`: the register is searched for the
// typed text in lower case (only the letters A-Z change; exact match). Found:
// the product row takes it in UNID and UNID_VENDA. Not found (an empty text
// included): the message is shown and the product row is left as it is.
UnitCheck CheckUnit(TDM& dm, ClientDataset& componentes, const QString& typed, Messages& messages);

// A product is controlled when the controlled combo's text starts with S or s.
bool IsControlled(const QString& controlledText);

// Leaving the controlled combo: a product that is not controlled loses its
// list and its prescription type, and the product row is posted (a failing
// post is abandoned by the product list's own rule). True when cleared.
bool ApplyControlledRule(ClientDataset& componentes, const QString& controlledText);

// Why a controlled-substance list code cannot be stored in the product's
// LISTA column ("" when it fits). The register allows longer codes than the
// product column holds; cutting one would store another list's code.
QString ListCodeProblem(const ClientDataset& componentes, const QString& code);

}  // namespace products
