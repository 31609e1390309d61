#pragma once
// Adding the current product to the suite's list of industrialised medicines
// REGMS (controlled-product reporting) without a screen: the panel's values
// taken from the product, the checks, the duplicate check and the insert.
// Boxes go through the Messages given.
#include <QString>
#include <optional>

class Messages;
class TDM;

namespace fiscal {

// The product's fields as the screen shows them.
struct ExportSource {
    QString registration;  // REGMSMEDICAM
    QString name;          // COMPONENTE
    QString manufacturer;  // FABRICANTE
    QString barCode;       // DCB
};

// One row of REGMS, as the panel holds it.
struct RegmsEntry {
    QString regms;         // "Registro MS"
    QString produto;       // "Produto"
    QString apresentacao;  // "Apresentação"
    QString fornecedor;    // "Fabricante"
    QString cnpj;          // "Codigo de Barras"
    bool antimicrobial = false;
};

// The panel's starting values: the name split after its first blank (the
// blank stays with Produto; no blank: the whole name, and no Apresentação),
// Antimicrobiano "Não". A name of fewer than 6 characters is no product:
// "Selecione um produto antes de continuar." is shown and nothing returned.
std::optional<RegmsEntry> ExportStartingValues(const ExportSource& product, Messages& messages);

enum class ExportResult {
    MissingFields,         // a field is empty: told, the panel stays open
    InvalidRegistration,   // not 13 characters: told, the panel stays open
    AlreadyListed,         // REGMS holds it: told, the panel stays open
    Inserted,              // told; the panel closes
    Failed,                // the insert failed: told with its statement; the panel closes
};

// The insert as the failure message shows it, the values written in as SQL
// text literals.
QString RegmsInsertText(const RegmsEntry& entry);

// "Incluir na lista do SNGPC": checks the entry and inserts it into REGMS on
// the suite connection. An error of the duplicate check propagates.
ExportResult IncludeInRegms(TDM& dm, const RegmsEntry& entry, Messages& messages);

}  // namespace fiscal
