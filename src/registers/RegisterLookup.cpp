/*
 * Decides, for each of the four lookup registers, whether a typed product name is already held.
 * When it is not, the register's client dataset is left positioned for the lookup panel. A table
 * of RegisterDef entries maps each register to its dataset, name column, product column and
 * existence query. The remaining functions post, cancel, delete and capitalise rows of that
 * dataset, and report refusals through Messages.
 */
#include "registers/RegisterLookup.h"

#include "base/Messages.h"
#include "base/TextRules.h"
#include "data/DM.h"

namespace registers {

namespace {

// registerDef searches this table linearly. Only manufacturers have no existence query, and
// CheckOnLeaving takes its own branch for them before heldExactly could use it.
const RegisterDef kRegisters[] = {
    {Register::Manufacturers, "Fabric", "NOMEFANTASIA", "FABRICANTE", nullptr},
    {Register::GenericNames, "NomeCie", "NOMECIENTIFICO", "NOMECIENTIFICO",
     "select CODIGONOMECIE, NOMECIENTIFICO from NOMECIE where NOMECIENTIFICO = ?"},
    {Register::PriceGroups, "GrupoPreco", "GRUPOPRECO", "GRUPOPRECO",
     "select CODIGO, GRUPOPRECO from GRUPOPRE where GRUPOPRECO = ?"},
    {Register::Families, "Familias", "FAMILIA", "FAMILIA", "select CODIGO, FAMILIA from FAMILIAS where FAMILIA = ?"},
};

// The database compares texts ignoring trailing blanks; the register's name
// must equal the typed one exactly.
bool heldExactly(TDM& dm, const RegisterDef& def, const QString& name)
{
    // The data module's shared query is used here, so it is closed before its SQL and parameter
    // are replaced.
    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    q.close();
    q.setSql(QLatin1String(def.existsQuery), {name});
    q.open();
    for (int row = 0; row < q.rowCount(); ++row)
        if (q.value(QLatin1String(def.nameColumn), row).toString() == name)
            return true;
    return false;
}

}  // namespace

const RegisterDef& registerDef(Register which)
{
    for (const RegisterDef& d : kRegisters)
        if (d.which == which)
            return d;
    // A value missing from the table yields the first entry, the manufacturers, rather than
    // failing.
    return kRegisters[0];
}

LeaveCheck CheckOnLeaving(TDM& dm, Register which, const QString& name)
{
    LeaveCheck out;
    if (name.isEmpty())
        return out;
    const RegisterDef& def = registerDef(which);
    ClientDataset& reg = *dm.dataset(QLatin1String(def.dataset));
    const QString nameColumn = QLatin1String(def.nameColumn);

    if (which == Register::Manufacturers) {
        // The register is closed and reopened so that the search starts on a freshly opened
        // register.
        reg.close();
        reg.open();
        if (reg.locate({nameColumn}, {name})) {
            reg.close();
            out.outcome = LeaveOutcome::Found;
            return out;
        }
        // When the name is not found, the register stays open for the panel on its first row.
        reg.first();
        out.outcome = LeaveOutcome::PanelOpens;
        return out;
    }

    if (heldExactly(dm, def, name)) {
        out.outcome = LeaveOutcome::Found;
        return out;
    }
    out.outcome = LeaveOutcome::PanelOpens;
    reg.close();
    reg.open();
    if (!reg.isEmpty()) {
        if (!reg.locate({nameColumn}, {name}))
            reg.first();
        return out;
    }
    // An empty register offers the typed name as its first row, so that
    // choosing it at once stores it.
    reg.append();
    // The row is left unposted and appended tells the caller it is pending. Posting or cancelling
    // it later decides whether it is kept.
    reg.setValue(nameColumn, name);
    out.appended = true;
    return out;
}

bool PostRegisterRow(ClientDataset& reg, Messages& messages)
{
    try {
        // Both exception types are swallowed. Success is judged afterwards by whether the dataset
        // still holds pending changes.
        reg.post();
    } catch (const fb::Error&) {
        // Reported below, from what the apply kept.
    } catch (const NorvideError&) {
        // The working copy's own refusals leave the row as it is.
    }
    if (!reg.hasPendingChanges())
        return true;
    // The write-through could not store the row: saying nothing would let a
    // name be chosen that the register does not hold.
    const QStringList errors = reg.lastApplyErrors();
    QString text = QStringLiteral("O registro não foi gravado na tabela.");
    if (!errors.isEmpty())
        text += QLatin1Char('\n') + errors.join(QLatin1Char('\n'));
    messages.error(text);
    return false;
}

void CancelRegisterRow(ClientDataset& reg)
{
    try {
        reg.cancel();
    } catch (const NorvideError&) {
    }
}

bool HasCurrentRow(const ClientDataset& reg)
{
    // An open dataset counts as having a current row only when recNo() is positive.
    return reg.isActive() && reg.recNo() > 0;
}

QString CurrentName(const ClientDataset& reg, Register which)
{
    if (!HasCurrentRow(reg))
        return QString();
    return reg.asString(QLatin1String(registerDef(which).nameColumn));
}

void CopyIntoProduct(ClientDataset& componentes, Register which, const QString& name)
{
    componentes.edit();
    componentes.setValue(QLatin1String(registerDef(which).productColumn), name);
}

bool DeleteRegisterRow(ClientDataset& reg, Messages& messages)
{
    if (!HasCurrentRow(reg))
        return false;
    if (!messages.okCancel(QStringLiteral("Delete record?")))
        return false;
    reg.remove();
    return true;
}

void CapitaliseCurrent(ClientDataset& reg, const QString& column)
{
    // Outside Edit or Insert nothing is written, so this function never begins an edit itself.
    if (reg.state() != ClientDataset::Edit && reg.state() != ClientDataset::Insert)
        return;
    try {
        if (reg.isNull(column))
            return;
        const QString text = reg.asString(column);
        const QString capitalised = CapitaliseName(text);
        if (capitalised != text)
            reg.setValue(column, capitalised);
    } catch (const NorvideError&) {
    }
}

}  // namespace registers
