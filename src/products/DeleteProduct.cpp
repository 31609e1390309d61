#include "products/DeleteProduct.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"

namespace products {

namespace {

const QString kCode = QStringLiteral("CODIGO");
const QString kName = QStringLiteral("COMPONENTE");
const QString kGroup = QStringLiteral("GRUPO");
const QString kInactiveGroup = QStringLiteral("REVI");
const QString kAttention = QStringLiteral("Atenção");

// Added to the day's ddmm number. Changing it changes every day's password
// on every workstation that runs this build: keep it in step across them.
constexpr int kDeletePasswordOffset = 4817;

bool hasCurrentProduct(const ClientDataset& ds)
{
    return ds.isActive() && !ds.isEmpty();
}

// After a failed write: the list drops what it holds unwritten and stands on
// the product again, read afresh, so that the screen shows the database.
void restoreProduct(TDM& dm, const QString& code)
{
    ClientDataset& products = *dm.Componentes;
    products.cancelUpdates();
    products.locate({kCode}, {code});
    ProductList(dm).refreshQuietly();
}

}  // namespace

int DeletePasswordOfDay(const QDate& day)
{
    return day.day() * 100 + day.month() + kDeletePasswordOffset;
}

bool IsDeletePassword(const QString& typed, const QDate& day)
{
    bool whole = false;
    const int number = typed.toInt(&whole);
    return (whole ? number : 0) == DeletePasswordOfDay(day);
}

int SaleItemCount(TDM& dm, const QString& code)
{
    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    q.setSql(QStringLiteral("select count(*) Total from itens where itens.codprod = ?"), {code});
    q.open();
    return q.value(QStringLiteral("Total")).toInt();
}

void DeleteCurrentProductWithLots(TDM& dm)
{
    ClientDataset& products = *dm.Componentes;
    const QString code = products.asString(kCode);
    products.edit();
    products.remove();
    try {
        // The lots go in the same transaction as the product: a refused
        // product deletion must not leave the product without its lots.
        fb::Transaction t = dm.SQLConnection1->attachment().begin();
        t.execute(QStringLiteral("DELETE FROM ESTLOTE WHERE CODIGO = ?"), {code});
        products.applyUpdatesAndCommit(t);
    } catch (...) {
        restoreProduct(dm, code);
        throw;
    }
    products.refresh();
    if (products.isEmpty())
        dm.ESTLOTE->close();
}

void DeactivateCurrentProduct(TDM& dm)
{
    ClientDataset& products = *dm.Componentes;
    const QString code = products.asString(kCode);
    try {
        products.edit();
        products.setValue(kGroup, kInactiveGroup);
        products.post();
        if (products.applyUpdates(ClientDataset::StopAtFirstError) > 0)
            throw fb::Error(products.lastApplyErrors().value(0));
    } catch (...) {
        // "desativado" must not be said of a product the database still
        // holds as active.
        products.cancel();
        restoreProduct(dm, code);
        throw;
    }
}

DeleteOutcome AnswerDeletePassword(TDM& dm, ProductScreenState& state, const QString& typed, const QDate& today,
                                   Messages& messages, const std::function<void()>& markedInactive)
{
    DeleteOutcome out;
    if (!IsDeletePassword(typed, today)) {
        state.DeletePasswordPending = false;
        messages.information(QStringLiteral("Senha incorreta"));
        return out;
    }
    out.answer = DeleteAnswer::NoProduct;
    if (!state.DeletePasswordPending)
        return out;
    state.DeletePasswordPending = false;
    ClientDataset& products = *dm.Componentes;
    if (!hasCurrentProduct(products))
        return out;

    const QString code = products.asString(kCode);
    out.saleItems = SaleItemCount(dm, code);
    if (out.saleItems < 1) {
        out.answer = DeleteAnswer::Declined;
        const QString name = products.asString(kName);
        if (!messages.question(kDeleteCaption,
                               QStringLiteral("Processo irreversível. Tem certeza que deseja excluir o cadastro \"")
                                   + name + QStringLiteral("\"?"),
                               false))
            return out;
        // The confirming answer to this one is No.
        if (messages.question(kDeleteCaption, QStringLiteral("Clique em \"NÃO\" para excluir o cadastro."), false))
            return out;
        DeleteCurrentProductWithLots(dm);
        out.answer = DeleteAnswer::Deleted;
        return out;
    }

    messages.warning(kAttention, QStringLiteral("Foram encontrados %1 registro(s). O cadastro não pode ser excluído.")
                                     .arg(out.saleItems));
    DeactivateCurrentProduct(dm);
    state.ProductActive = false;
    out.answer = DeleteAnswer::Deactivated;
    if (markedInactive)
        markedInactive();
    messages.warning(kAttention, QStringLiteral("O cadastro foi desativado."));
    return out;
}

}  // namespace products
