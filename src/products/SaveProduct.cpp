/*
 * Runs the product save as the numbered steps of run(). It posts pending fiscal and lot rows
 * quietly, settles the active flag and runs the four required-field checks. It drops the edit when
 * there is no internal code, normalises the description, asks about a changed description and
 * inserts a new product's opening lot. Last come the price-group change and the write. The steps
 * share the screen state, whose flags (RenameCheckArmed, LotInsertPending, NewProductPending,
 * TableKeyMark) last from one save to the next. Through m_written, writeProduct tells run whether
 * anything reached the database, so a failed rename can be asked again.
 */
#include "products/SaveProduct.h"

#include "base/Messages.h"
#include "base/TextRules.h"
#include "data/DM.h"
#include "data/ProductData.h"
#include "products/PriceRules.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"
#include "products/ProductSelects.h"
#include "products/RenamePropagation.h"

namespace products {

namespace {

const QString kName = QStringLiteral("COMPONENTE");
const QString kGroup = QStringLiteral("GRUPO");
const QString kPrice = QStringLiteral("PRECOR");
// Descriptions are compared, and returned by normaliseName, cut to 70 characters.
constexpr int kNameLength = 70;

bool isEditing(const ClientDataset& ds)
{
    return ds.state() == ClientDataset::Edit || ds.state() == ClientDataset::Insert;
}

// Posts, or leaves the row as it is when the post is refused.
void postQuietly(ClientDataset& ds)
{
    // A refused post (NorvideError) is swallowed. The row stays in its edit state and the save
    // carries on.
    try {
        if (isEditing(ds))
            ds.post();
    } catch (const NorvideError&) {
    }
}

// Edits and posts at once. A refused post is not caught here, so it reaches the caller of run.
void setGroup(ClientDataset& products, const QString& group)
{
    products.edit();
    products.setValue(kGroup, group);
    products.post();
}

// Replaces the product's description by its normalised form.
QString normaliseName(ClientDataset& products)
{
    const QString name = products.asString(kName);
    const QString normalised = NormaliseDescription(name);
    // The row is put into edit only when normalising changes the text, so an unchanged row that is
    // browsing stays browsing.
    if (normalised != name) {
        products.edit();
        products.setValue(kName, normalised);
    }
    // Only the returned copy is cut to 70 characters. The stored value keeps its full length.
    return products.asString(kName).left(kNameLength);
}

}  // namespace

QString SameProductQuestion(const QString& oldName, const QString& newName)
{
    return QLatin1Char('"') + newName + QStringLiteral("\" e \"") + oldName + QStringLiteral("\" são o mesmo produto?");
}

QString RenameRefusedMessage(const QString& oldName, const QString& newName)
{
    return QStringLiteral("Nesse caso, a descrição \"") + oldName + QStringLiteral("\" não pode ser alterada para \"")
        + newName + QStringLiteral("\". A alteração será cancelada.");
}

QString PropagateQuestion(const QString& oldName, const QString& newName)
{
    return QStringLiteral("Deseja substituir a descrição \"") + oldName + QStringLiteral("\" pela nova descrição \"")
        + newName + QStringLiteral("\" nos registros anteriores de todos os arquivos do sistema?");
}

QString KeepOldNamesQuestion(const QString& oldName)
{
    return QStringLiteral("Se a substituição não for feita, alguns relatórios poderão apresentar erros de consistência "
                          "uma vez que a descrição antiga \"")
        + oldName
        + QStringLiteral("\" não será mais encontrada aqui no Cadastro de DM.Componentes. Confirma que NÃO deseja "
                         "fazer a substituição?");
}

ProductSave::ProductSave(TDM& dm, ProductScreenState& state, Messages& messages)
    : m_dm(dm), m_state(state), m_messages(messages)
{
}

void ProductSave::settleActiveState(bool inactiveChecked, SaveOutcome& out)
{
    ClientDataset& products = *m_dm.Componentes;
    out.activeChecked = !inactiveChecked;
    // Only two mismatches ask anything. Otherwise out.activeChecked simply follows the option, set
    // just above.
    if (m_state.ProductActive && inactiveChecked) {
        // The confirming answer to the first question is No.
        if (!m_messages.question(kDeactivateCaption, kDeactivateQuestion, false)
            && m_messages.question(kDeactivateCaption, kDeactivateConfirm, false)) {
            m_state.ProductActive = false;
            setGroup(products, QStringLiteral("REVI"));
            out.activeChecked = false;
        } else {
            out.activeChecked = true;
        }
    } else if (!m_state.ProductActive && !inactiveChecked) {
        // Yes sets group REV. No leaves the product inactive and checks the inactive option again.
        if (m_messages.question(kActivateCaption, kActivateQuestion, false)) {
            m_state.ProductActive = true;
            setGroup(products, QStringLiteral("REV"));
            out.activeChecked = true;
        } else {
            out.activeChecked = false;
        }
    }
}

bool ProductSave::checksPass(const SaveInputs& in, SaveOutcome& out)
{
    const ClientDataset& products = *m_dm.Componentes;
    // An empty displayed price counts as missing. The resulting invalid QVariant fails the price
    // check below, whatever the stored number.
    const QVariant price = CurrentText(products, kPrice).isEmpty() ? QVariant() : products.value(kPrice);
    struct Check {
        bool failed;
        const QString& text;
        SaveFocus focus;
    };
    // The first failing check wins. With an empty bar code and an empty unit, only the bar-code
    // warning shows and focus goes to BarCode.
    const Check checks[] = {
        {in.barCodeText.isEmpty(), kBarCodeRequired, SaveFocus::BarCode},
        {in.descriptionText.isEmpty(), kDescriptionRequired, SaveFocus::Description},
        {in.unitText.isEmpty(), kUnitRequired, SaveFocus::Unit},
        {!price.isValid() || NumberOf(products, kPrice) <= 0, kPriceRequired, SaveFocus::UnitCost},
    };
    for (const Check& c : checks) {
        if (c.failed) {
            m_messages.warning(kCheckCaption, c.text);
            out.focus = c.focus;
            return false;
        }
    }
    return true;
}

bool ProductSave::askAboutDescription()
{
    ClientDataset& products = *m_dm.Componentes;
    const QString oldName = m_state.PreviousProductName;
    const QString newName = products.asString(kName).left(kNameLength);
    // Nothing is asked when there was no previous name, when the name is unchanged, or when the
    // check is disarmed. Disarming before asking makes a later save ask again only if run re-arms
    // it.
    if (oldName.isEmpty() || oldName == newName || !m_state.RenameCheckArmed)
        return false;
    m_state.RenameCheckArmed = false;
    // No means the names are not the same product. The old name goes back into the row, and the
    // write in step 14 stores that name.
    if (!m_messages.yesNo(SameProductQuestion(oldName, newName), false)) {
        m_messages.information(RenameRefusedMessage(oldName, newName));
        products.edit();
        products.setValue(kName, oldName);
        return false;
    }
    if (m_messages.yesNo(PropagateQuestion(oldName, newName), false))
        return true;
    // This question is put negatively. Yes keeps the old name in the other tables. No renames
    // everywhere after all.
    if (m_messages.yesNo(KeepOldNamesQuestion(oldName), false)) {
        m_messages.information(kRenameHereOnly);
        return false;
    }
    m_messages.information(kRenameEverywhere);
    return true;
}

bool ProductSave::writeProduct(bool propagate, const QString& oldName)
{
    ClientDataset& products = *m_dm.Componentes;
    // Reset on every call, so run sees only this call's result.
    m_written = false;
    try {
        // Posting first makes the pending edit part of the updates applied below.
        if (isEditing(products))
            products.post();
        if (propagate) {
            // The thirteen renames and the product's own updates share t.
            fb::Transaction t = m_dm.SQLConnection1->attachment().begin();
            // The destructor hides the panel by sending an empty caption. It does so whether the
            // block ends normally or by a thrown error.
            struct Hide {
                const std::function<void(const QString&)>& panel;
                ~Hide()
                {
                    if (panel)
                        panel(QString());
                }
            } hide{waitPanel};
            if (waitPanel)
                waitPanel(kWaitCaption);
            // The new name as the product now holds it.
            PropagateProductName(t, oldName, products.asString(kName), waitPanel);
            products.applyUpdatesWithin(t);
            m_written = true;
        } else if (products.applyUpdates(ClientDataset::NoErrorLimit) > 0) {
            m_messages.error(products.lastApplyErrors().join(QLatin1Char('\n')));
            return false;
        }
        // m_written is set before refresh. If refresh then throws, run gets false with m_written
        // true and does not re-arm the rename question.
        m_written = true;
        products.refresh();
    } catch (const NorvideError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

SaveOutcome ProductSave::run(const SaveInputs& in)
{
    SaveOutcome out;
    ClientDataset& products = *m_dm.Componentes;

    // 1: the fiscal record, whatever becomes of it
    if (m_dm.Produto->isActive())
        postQuietly(*m_dm.Produto);
    // 2
    settleActiveState(in.inactiveChecked, out);
    // 3
    const bool oneRow = products.isActive() && products.recordCount() == 1;
    // 4
    if (!checksPass(in, out)) {
        // out.focus was already set by checksPass.
        out.end = SaveEnd::CheckFailed;
        return out;
    }
    // 5
    if (m_dm.ESTLOTE->isActive())
        postQuietly(*m_dm.ESTLOTE);
    // 6
    if (CurrentText(products, QStringLiteral("CODIGO")).isEmpty()) {
        m_messages.information(kNoCodeMessage);
        // Dropping the edit loses every unposted change to the product.
        products.cancel();
        out.end = SaveEnd::NoCode;
        return out;
    }
    // 7
    if (m_state.TableKeyMark) {
        // The mark skips the normalisation and price recompute for this one save only, and is
        // consumed here.
        m_state.TableKeyMark = false;
    } else {
        normaliseName(products);
        if (m_state.RecalcPriceOnSave)
            ComputeSalePrice(products, m_state);
    }
    // 8
    normaliseName(products);
    // 9: the tables are renamed with the product's own write (14)
    const QString oldName = m_state.PreviousProductName;
    // oldName is read here and handed to writeProduct as the name the other tables still hold.
    const bool propagate = askAboutDescription();
    // 10
    out.browseButtonsEnabled = true;
    // 11
    if (m_state.NewProductPending) {
        // The setting is compared case-insensitively: "sim" and "Sim" count too.
        if (m_state.settings.sellWithoutValidLot.toUpper() == QLatin1String("SIM"))
            m_state.LotInsertPending = true;
        m_state.NewProductPending = false;
    }
    // 12
    if (m_state.LotInsertPending && !products.asString(kName).isEmpty()) {
        // Cleared before the insert, so a failed insert is reported but not tried again by a later
        // save.
        m_state.LotInsertPending = false;
        // An empty configured column list falls back to LotInsertColumns().
        const QString columns = m_state.LotInsertColumns.isEmpty() ? LotInsertColumns() : m_state.LotInsertColumns;
        QString failure;
        if (!InsertOpeningLot(m_dm, columns, m_state.LoginCnpj, in.today, &failure))
            m_messages.information(failure);
    }
    // 13
    ApplyPriceGroupChange(m_dm, m_state.PriceChangeSnapshot, m_messages);
    // 14
    if (!writeProduct(propagate, oldName)) {
        // Nothing of the rename was written: the next save asks again.
        if (propagate && !m_written)
            m_state.RenameCheckArmed = true;
        // All of out except end, browseButtonsEnabled and activeChecked keep their defaults here.
        out.end = SaveEnd::WriteFailed;
        return out;
    }
    out.renamed = propagate;
    // 15
    if (oneRow) {
        // oneRow was measured in step 3, before the write. A list of exactly one row is replaced
        // by the empty select.
        ProductList(m_dm).reload(ProductSelects::emptyList());
        out.listEmptied = true;
    }
    out.end = SaveEnd::Saved;
    return out;
}

}  // namespace products
