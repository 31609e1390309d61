#include "data/WriteThrough.h"

#include "data/DM.h"
#include "base/TextRules.h"

#include <memory>

namespace {

// One lookup register: the statement that reads its highest code, its code
// and name columns.
struct RegisterRule {
    const char* dataset;
    const char* maxStatement;
    const char* codeField;
    const char* nameField;
};

constexpr RegisterRule kRegisters[] = {
    {"Fabric", "Select Max(Codigo) as UltCod from Fabric", "CODIGO", "NOMEFANTASIA"},
    {"NomeCie", "Select Max(CodigoNomeCie) as UltCod from NomeCie", "CODIGONOMECIE", "NOMECIENTIFICO"},
    {"GrupoPreco", "Select Max(Codigo) as UltCod from GrupoPre", "CODIGO", "GRUPOPRECO"},
    {"Familias", "Select Max(Codigo) as UltCod from Familias", "CODIGO", "FAMILIA"},
};

const RegisterRule* registerRule(const QString& dataset)
{
    for (const RegisterRule& r : kRegisters)
        if (dataset == QLatin1String(r.dataset))
            return &r;
    return nullptr;
}

// Sends the pending changes and re-reads the rows. A change the database
// refuses stays pending, so the refresh then throws: that error is what the
// user gets to see, through the general error box.
void applyAndRefresh(ClientDataset& ds, int maxErrors)
{
    ds.applyUpdates(maxErrors);
    ds.refresh();
}

void capitaliseField(ClientDataset& ds, const QString& field)
{
    if (ds.isNull(field))
        return;
    ds.setValue(field, CapitaliseName(ds.asString(field)));
}

void attachRegister(TDM& dm, ClientDataset& ds, const RegisterRule& rule,
                    const std::shared_ptr<const WriteThroughContext>& ctx)
{
    const bool isFabric = QLatin1String(rule.dataset) == QLatin1String("Fabric");
    QObject::connect(&ds, &ClientDataset::afterInsert, &dm, [&dm, rule, ctx, isFabric](ClientDataset& d) {
        d.setValue(QLatin1String(rule.codeField), NextRegisterCode(dm.SQLQuery1, QLatin1String(rule.maxStatement)));
        if (ctx->typedName)
            d.setValue(QLatin1String(rule.nameField), ctx->typedName(QLatin1String(rule.dataset)));
        if (isFabric && ctx->fabricInserted)
            ctx->fabricInserted();
    });
    QObject::connect(&ds, &ClientDataset::afterPost, &dm,
                     [](ClientDataset& d) { applyAndRefresh(d, ClientDataset::StopAtFirstError); });
    QObject::connect(&ds, &ClientDataset::afterDelete, &dm,
                     [](ClientDataset& d) { applyAndRefresh(d, ClientDataset::StopAtFirstError); });
}

}  // namespace

QString RegisterMaxCodeStatement(const QString& clientDataset)
{
    const RegisterRule* rule = registerRule(clientDataset);
    return rule ? QLatin1String(rule->maxStatement) : QString();
}

int NextRegisterCode(Query& query, const QString& maxStatement)
{
    // The query is shared by many operations: leave it closed whatever happens.
    QueryCloser closer{query};
    query.close();
    query.setSql(maxStatement);
    query.open();
    const QVariant ultCod = query.value(QStringLiteral("UltCod"));
    const qint64 highest = ultCod.isValid() && !ultCod.isNull() ? ultCod.toLongLong() : 0;
    return int(highest + 1);
}

void AttachWriteThrough(TDM& dm, WriteThroughContext context)
{
    const auto ctx = std::make_shared<const WriteThroughContext>(std::move(context));

    for (const RegisterRule& rule : kRegisters)
        attachRegister(dm, *dm.dataset(QLatin1String(rule.dataset)), rule, ctx);

    // Two registers keep their names in the capitalised form the suite's
    // exact-match look-ups expect.
    QObject::connect(dm.NomeCie, &ClientDataset::beforePost, &dm,
                     [](ClientDataset& d) { capitaliseField(d, QStringLiteral("NOMECIENTIFICO")); });
    QObject::connect(dm.GrupoPreco, &ClientDataset::beforePost, &dm,
                     [](ClientDataset& d) { capitaliseField(d, QStringLiteral("GRUPOPRECO")); });

    // The fiscal record: every change is written at once, trying them all.
    if (ctx->produtoAfterInsert)
        QObject::connect(dm.Produto, &ClientDataset::afterInsert, &dm,
                         [ctx](ClientDataset& d) { ctx->produtoAfterInsert(d); });
    QObject::connect(dm.Produto, &ClientDataset::afterPost, &dm,
                     [](ClientDataset& d) { applyAndRefresh(d, ClientDataset::NoErrorLimit); });
    QObject::connect(dm.Produto, &ClientDataset::afterDelete, &dm,
                     [](ClientDataset& d) { applyAndRefresh(d, ClientDataset::NoErrorLimit); });

    // Products: their changes are applied by the save and the delete only.
    QObject::connect(dm.Componentes, &ClientDataset::afterInsert, &dm, [ctx](ClientDataset& d) {
        const double markup = ctx->defaultMarkupPercent ? ctx->defaultMarkupPercent() : 0.0;
        const int scale = d.fieldDef(QStringLiteral("MULTIPLICADOR")).scale;
        d.setValue(QStringLiteral("MULTIPLICADOR"), QVariant::fromValue(Decimal::fromDouble(markup, scale)));
    });
    if (ctx->fiscalMirror)
        QObject::connect(dm.Componentes, &ClientDataset::afterPost, &dm, [ctx](ClientDataset& d) {
            // The fiscal point of sale is secondary: what its database or its
            // working copy reports never undoes or interrupts the product's
            // own post. A programming error is not hidden.
            try {
                ctx->fiscalMirror(d);
            } catch (const fb::Error&) {
            } catch (const NorvideError&) {
            }
        });
    ClientDataset* produto = dm.Produto;
    QObject::connect(dm.Componentes, &ClientDataset::beforeClose, produto,
                     [produto](ClientDataset&) { produto->close(); });
    // A product post that fails leaves the row as typed, without a message;
    // the operation that posted stops there.
    QObject::connect(dm.Componentes, &ClientDataset::onPostError, &dm,
                     [](ClientDataset&, const QString&, PostErrorAction& action) { action = PostErrorAction::Abort; });

    if (ctx->estloteRule) {
        QObject::connect(dm.ESTLOTE, &ClientDataset::afterInsert, &dm,
                         [ctx](ClientDataset& d) { ctx->estloteRule(d, "afterInsert"); });
        QObject::connect(dm.ESTLOTE, &ClientDataset::afterPost, &dm,
                         [ctx](ClientDataset& d) { ctx->estloteRule(d, "afterPost"); });
        QObject::connect(dm.ESTLOTE, &ClientDataset::afterDelete, &dm,
                         [ctx](ClientDataset& d) { ctx->estloteRule(d, "afterDelete"); });
        // The failed post is re-raised: the action is left as it is.
        QObject::connect(dm.ESTLOTE, &ClientDataset::onPostError, &dm,
                         [ctx](ClientDataset& d, const QString&, PostErrorAction&) { ctx->estloteRule(d, "postError"); });
    }
}
