/*
 * Keeps the fixed list of rename updates and runs them, in list order, inside a transaction the
 * caller owns. Every statement has the form "set X = ? where X = ?", so the new name is bound
 * first and the old name second. The optional onStep callback receives each caption before its
 * update runs, which lets a wait panel name the table being changed. The list is shared with
 * callers by reference.
 */
#include "products/RenamePropagation.h"

#include "data/Firebird.h"

namespace products {

// Built once, on the first call. Every caller gets a reference to this same list, so it can be
// iterated without being copied.
const QList<RenameStep>& RenameSteps()
{
    // The suite's statement texts, blanks included, with the names bound.
    static const QList<RenameStep> steps = {
        {QStringLiteral("Alterando Formulas - Aguarde..."),
         QStringLiteral("Update Formulas set Formula = ? where Formula = ?"), QStringLiteral("FORMULAS")},
        {QStringLiteral("Alterando CompForm - Aguarde..."),
         QStringLiteral("Update compform set componente = ? where componente = ?"), QStringLiteral("COMPFORM")},
        {QStringLiteral("Alterando Compedid - Aguarde..."),
         QStringLiteral("Update Compedid set componente = ? where componente = ?"), QStringLiteral("COMPEDID")},
        {QStringLiteral("Alterando Movest - Aguarde..."),
         QStringLiteral("Update Movest set descricao  = ? where descricao  = ?"), QStringLiteral("MOVEST")},
        {QStringLiteral("Alterando EstLote - Aguarde..."),
         QStringLiteral("Update estlote set descricao  = ? where descricao  = ?"), QStringLiteral("ESTLOTE")},
        {QStringLiteral("Alterando Compras - Aguarde..."),
         QStringLiteral("Update Compras set componente = ? where componente = ?"), QStringLiteral("COMPRAS")},
        {QStringLiteral("Alterando CondEsp - Aguarde..."),
         QStringLiteral("Update CondEsp set substancia = ? where substancia = ?"), QStringLiteral("CONDESP")},
        {QStringLiteral("Alterando DCB - Aguarde..."),
         QStringLiteral("Update DCB set descricao  = ? where descricao  = ?"), QStringLiteral("DCB")},
        {QStringLiteral("Alterando Incompat - Aguarde..."),
         QStringLiteral("Update incompat set substancia   = ? where substancia = ?"), QStringLiteral("INCOMPAT")},
        {QStringLiteral("Alterando Itens - Aguarde..."),
         QStringLiteral("Update itens set descricao    = ? where descricao  = ?"), QStringLiteral("ITENS")},
        {QStringLiteral("Alterando ItensAss - Aguarde..."),
         QStringLiteral("Update itensass set substancia   = ? where substancia = ?"), QStringLiteral("ITENSASS")},
        {QStringLiteral("Alterando Perdas - Aguarde..."),
         QStringLiteral("Update perdas set componente   = ? where componente = ?"), QStringLiteral("PERDAS")},
        {QStringLiteral("Alterando Sinonimo - Aguarde..."),
         QStringLiteral("Update sinonimo set apelido      = ? where apelido    = ?"), QStringLiteral("SINONIMO")},
    };
    return steps;
}

// Equal old and new names are not filtered out. The thirteen updates still run and rewrite the
// matching rows with the same value.
void PropagateProductName(fb::Transaction& t, const QString& oldName, const QString& newName,
                          const std::function<void(const QString& caption)>& onStep)
{
    for (const RenameStep& step : RenameSteps()) {
        // An empty std::function means no panel: the steps run without captions.
        if (onStep)
            onStep(step.caption);
        // The order {newName, oldName} follows the placeholders, set first and where second.
        // Swapped, the rows holding the new name would take the old one.
        t.execute(step.statement, {newName, oldName});
    }
}

}  // namespace products
