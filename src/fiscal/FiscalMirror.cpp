/*
 * Builds the values a product's fiscal record mirrors from the current row of the product list,
 * compares them with what the record holds, and writes them only when something differs.
 * ProductMirroredValues feeds both SetMirroredValues and FiscalRecordMatches, and
 * MirrorProductToFiscal chains the three as build, compare, then edit, set and post. Texts are
 * compared as their columns would store them, and prices as Decimal, so a record written earlier
 * compares equal to the same values and is not posted again.
 */
#include "fiscal/FiscalMirror.h"

#include "data/ClientDataset.h"
#include "data/DM.h"

namespace fiscal {

namespace {

constexpr int kPriceScale = 6;  // VALOR_VENDA is decimal(15,6)

// A null or invalid value gives zero at six decimals, a Decimal passes through with its own scale,
// and anything else goes through double; for example, 12.5 becomes 12.500000.
Decimal decimalOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Decimal(0, kPriceScale);
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return Decimal::fromDouble(v.toDouble(), kPriceScale);
}

// The text as the column would hold it.
QString asStored(const ClientDataset& produto, const QString& field, const QString& text)
{
    // A width of zero or less counts as unknown, so the text is kept whole. With width 10,
    // "ABCDEFGHIJKLM" is stored and compared as "ABCDEFGHIJ".
    const int width = produto.fieldDef(field).size;
    return width > 0 ? text.left(width) : text;
}

bool sameText(const ClientDataset& produto, const QString& field, const QString& text)
{
    return produto.asString(field) == asStored(produto, field, text);
}

}  // namespace

MirroredValues ProductMirroredValues(const ClientDataset& componentes)
{
    MirroredValues v;
    v.gtin = CurrentText(componentes, QStringLiteral("DCB"));
    v.nome = CurrentText(componentes, QStringLiteral("COMPONENTE"));
    v.descricao = v.nome;
    v.descricaoPdv = CurrentText(componentes, QStringLiteral("EXCIPIENTE4"));
    // An inactive or empty list yields an invalid QVariant, which decimalOf turns into a price of
    // 0.
    const QVariant price =
        componentes.isActive() && !componentes.isEmpty() ? componentes.value(QStringLiteral("PRECOR")) : QVariant();
    // The price is rescaled to six decimals, so a Decimal read at another scale takes the form
    // VALOR_VENDA holds.
    v.valorVenda = decimalOf(price).rescaled(kPriceScale);
    // The comparison is exact: "REVI" gives "N", while "revi", "REV" or an empty group give "S".
    v.ativo = CurrentText(componentes, QStringLiteral("GRUPO")) == QLatin1String("REVI") ? QStringLiteral("N")
                                                                                          : QStringLiteral("S");
    return v;
}

void SetMirroredValues(ClientDataset& produto, const MirroredValues& v, bool withActive)
{
    produto.setValue(QStringLiteral("GTIN"), v.gtin);
    produto.setValue(QStringLiteral("DESCRICAO"), v.descricao);
    produto.setValue(QStringLiteral("DESCRICAO_PDV"), v.descricaoPdv);
    produto.setValue(QStringLiteral("NOME"), v.nome);
    produto.setValue(QStringLiteral("VALOR_VENDA"), QVariant::fromValue(v.valorVenda));
    if (withActive)
        produto.setValue(QStringLiteral("ATIVO"), v.ativo);
}

bool FiscalRecordMatches(const ClientDataset& produto, const MirroredValues& v)
{
    // A null VALOR_VENDA counts as a mismatch even when the product's price is 0, because
    // decimalOf would otherwise read the null as zero and report a match.
    return sameText(produto, QStringLiteral("GTIN"), v.gtin) && sameText(produto, QStringLiteral("NOME"), v.nome)
        && sameText(produto, QStringLiteral("DESCRICAO"), v.descricao)
        && sameText(produto, QStringLiteral("DESCRICAO_PDV"), v.descricaoPdv)
        && sameText(produto, QStringLiteral("ATIVO"), v.ativo)
        && produto.isNull(QStringLiteral("VALOR_VENDA")) == false
        && decimalOf(produto.value(QStringLiteral("VALOR_VENDA"))) == v.valorVenda;
}

void MirrorProductToFiscal(TDM& dm)
{
    ClientDataset& produto = *dm.Produto;
    const ClientDataset& componentes = *dm.Componentes;
    if (!produto.isActive() || produto.isEmpty())
        return;
    // The record may still be another product's: a new product has no code
    // in the point of sale until its panel is opened, and the record of the
    // product shown before stays loaded meanwhile.
    const QString code = CurrentText(componentes, QStringLiteral("CODIGO"));
    // An empty code never matches, even when CODIGO_INTERNO is empty too.
    if (code.isEmpty() || produto.asString(QStringLiteral("CODIGO_INTERNO")) != code)
        return;
    const MirroredValues v = ProductMirroredValues(componentes);
    if (FiscalRecordMatches(produto, v))
        return;
    // This is reached only when a value differs, so browsing unchanged products never posts.
    produto.edit();
    SetMirroredValues(produto, v, true);
    produto.post();
}

}  // namespace fiscal
