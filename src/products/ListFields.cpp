/*
 * Checks and applies the list-chosen fields on the product row passed in: the unit is checked
 * against the units register, an uncontrolled product has its list and prescription type cleared,
 * and a list code is tested for fit in the LISTA column.
 */
#include "products/ListFields.h"

#include "base/Messages.h"
#include "base/TextRules.h"
#include "data/DM.h"

namespace products {

UnitCheck CheckUnit(TDM& dm, ClientDataset& componentes, const QString& typed, Messages& messages)
{
    UnitCheck out;
    const QString unit = LowerAZ(typed);
    ClientDataset& units = *dm.Unidades;
    // The register is closed and reopened so the search reads it as it stands now, and it is
    // closed again whether or not the unit is found.
    units.close();
    units.open();
    const bool found = !unit.isEmpty() && units.locate({QStringLiteral("UNIDADE")}, {unit});
    units.close();
    if (!found) {
        messages.information(kUnitNotInRegister);
        return out;
    }
    // Unlike ApplyControlledRule, this only puts the row in edit and leaves it unposted.
    componentes.edit();
    componentes.setValue(QStringLiteral("UNID"), unit);
    componentes.setValue(QStringLiteral("UNID_VENDA"), unit);
    out.accepted = true;
    out.unit = unit;
    return out;
}

bool IsControlled(const QString& controlledText)
{
    return !controlledText.isEmpty() && UpperAZ(controlledText.left(1)) == QLatin1String("S");
}

bool ApplyControlledRule(ClientDataset& componentes, const QString& controlledText)
{
    if (IsControlled(controlledText))
        return false;
    componentes.edit();
    componentes.setValue(QStringLiteral("LISTA"), QVariant());
    componentes.setValue(QStringLiteral("TIPORECEITA"), QVariant());
    componentes.post();
    return true;
}

QString ListCodeProblem(const ClientDataset& componentes, const QString& code)
{
    const int width = componentes.fieldDef(QStringLiteral("LISTA")).size;
    // A width of 0 or less means no column size is known, so any code passes. With a width of 3, a
    // four-character code gets the message.
    if (width <= 0 || code.size() <= width)
        return QString();
    return QStringLiteral("A lista %1 tem mais de %2 caracteres e não cabe no cadastro do produto.\n"
                          "Escolha outra lista ou peça o ajuste do cadastro.")
        .arg(code)
        .arg(width);
}

}  // namespace products
