#pragma once
// Rules the data module attaches once to its working copies: next code and
// typed name for a new register row, name normalisation, write-through of
// register and fiscal changes, the default markup of a new product and the
// fiscal mirror after a product post.
#include <QString>
#include <functional>

class TDM;
class ClientDataset;
class Query;

struct WriteThroughContext {
    // The name the user typed for a register ("Fabric", "NomeCie",
    // "GrupoPreco", "Familias"), which a new row of it takes. Unset: names
    // stay empty.
    std::function<QString(const QString& clientDataset)> typedName;
    // A manufacturer row was inserted: the manufacturers grid DBGrid2 goes to
    // its first column.
    std::function<void()> fabricInserted;
    // DefaultMarkupPercent of BORVANTE.INI. Unset: 0.
    std::function<double()> defaultMarkupPercent;
    // Copies the posted product into its fiscal record. The errors it reports
    // (fb::Error, NorvideError) are swallowed: the product's own post must
    // stand. Anything else is a fault of the program and is not hidden.
    std::function<void(ClientDataset& componentes)> fiscalMirror;
    // Defaults of a fiscal record started inside Produto.
    std::function<void(ClientDataset& produto)> produtoAfterInsert;
    // Rules of the lot dataset; event is "afterInsert", "afterPost",
    // "afterDelete" or "postError" (the failed post is then re-raised).
    std::function<void(ClientDataset& estlote, const char* event)> estloteRule;
};

void AttachWriteThrough(TDM& dm, WriteThroughContext ctx);

// The next code of a lookup register: runs the statement (a "Select
// Max(...) as UltCod from ..." text) on the query and returns UltCod + 1; an
// empty table gives 1. Errors of the statement propagate.
int NextRegisterCode(Query& query, const QString& maxStatement);

// The statements that read the highest code of each lookup register, by
// client dataset name ("Fabric", "NomeCie", "GrupoPreco", "Familias").
QString RegisterMaxCodeStatement(const QString& clientDataset);
