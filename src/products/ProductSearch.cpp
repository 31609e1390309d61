#include "products/ProductSearch.h"

#include "base/Messages.h"
#include "base/TextRules.h"
#include "data/DM.h"

namespace products {

namespace {

const QString kDescription = QStringLiteral("COMPONENTE");
const QString kCode = QStringLiteral("CODIGO");
const QString kBarCode = QStringLiteral("DCB");

// Name list of the nearest descriptions: the resale products whose description
// starts with the searched name. The pattern is cast to a width that holds any
// escaped name the search can send, so a long entry finds nothing instead of
// failing.
const QString kNearestDescriptionsSql = QStringLiteral(
    "select CODIGO, COMPONENTE, GRUPO, UNID from COMPONEN where (GRUPO = 'REV' or GRUPO = 'REVI') and  "
    "UPPER(COMPONENTE) like cast(? as varchar(%1)) escape '\\' order by COMPONENTE");

int fieldWidth(const ClientDataset& ds, const QString& field)
{
    return ds.fieldDef(field).size;
}

bool startsWithDigit(const QString& text)
{
    const char16_t first = text.at(0).unicode();
    return first >= '0' && first <= '9';
}

// Whether some product of COMPONEN (any group) is described as name, in any
// letter case. Runs on SQLQuery1 and leaves it closed.
bool descriptionExists(TDM& dm, const QString& entry, const QString& name)
{
    // No description is longer than its column: a longer name cannot equal
    // one (and the database would refuse it as a value).
    if (name.size() > fieldWidth(*dm.Componentes, kDescription))
        return false;
    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    auto lookUp = [&](const QString& sql, const QVariantList& params) {
        q.close();
        q.setSql(sql, params);
        q.open();
        return !q.isEmpty() && UpperAZ(q.value(kDescription).toString()) == name;
    };
    // Descriptions are saved normalised, so the entry's own form (or the name
    // in capitals) is looked for first through the description index; only
    // when neither is stored does the look-up read every row for another
    // letter case.
    return lookUp(QStringLiteral("select COMPONENTE from COMPONEN where (COMPONENTE = ? or COMPONENTE = ?) "
                                 "and UPPER(COMPONENTE) = ?"),
                  {entry, name, name})
           || lookUp(QStringLiteral("select COMPONENTE from COMPONEN where UPPER(COMPONENTE) = ?"), {name});
}

// Opens CompNome on the resale products whose description starts with name,
// positioned on the entry; returns its current record number.
int openNearestDescriptions(TDM& dm, const QString& entry, const QString& name)
{
    ClientDataset& names = *dm.CompNome;
    // A name longer than the column cannot begin any description; its first
    // width + 1 characters already say so and keep the pattern bounded.
    const int width = fieldWidth(names, kDescription) + 1;
    names.close();
    names.setCommandText(kNearestDescriptionsSql.arg(2 * width + 1), {StartsWithPattern(name.left(width))});
    names.open();
    names.findNearest(kDescription, entry);
    return names.recNo();
}

SearchOutcome searchByDescription(TDM& dm, const QString& typed)
{
    SearchOutcome out;
    out.entry = NormaliseDescription(typed);
    const QString name = UpperAZ(out.entry);
    // Either way the toolbar works again: the nearest descriptions have
    // their own keys.
    out.browseToolbarEnabled = true;
    if (descriptionExists(dm, out.entry, name)) {
        out.kind = SearchKind::Found;
        out.select = ProductSelects::oneDescription(name);
        ProductList(dm).reload(out.select);
        out.filteredMode = true;
        return out;
    }
    out.kind = SearchKind::NearestNames;
    out.nearestRecNo = openNearestDescriptions(dm, out.entry, name);
    out.focus = SearchFocus::NearestNames;
    return out;
}

SearchOutcome searchByBarCode(TDM& dm, const QString& code, Messages& messages)
{
    SearchOutcome out;
    out.byBarCode = true;
    out.entry = code;
    bool found = false;
    // A code longer than the column cannot be stored in it.
    if (code.size() <= fieldWidth(*dm.Componentes, kBarCode)) {
        Query& q = dm.SQLQuery1;
        QueryCloser closer{q};
        q.close();
        q.setSql(QStringLiteral("select DCB from COMPONEN where DCB = ?"), {code});
        q.open();
        found = !q.isEmpty() && q.value(kBarCode).toString() == code;
    }
    if (!found) {
        out.kind = SearchKind::BarCodeNotFound;
        out.message = BarCodeNotFoundMessage(code);
        messages.information(out.message);
        // The entry comes back; the toolbar waits for a search or Cancelar.
        out.searchPanelOpen = true;
        return out;
    }
    out.kind = SearchKind::Found;
    out.select = ProductSelects::oneBarCode(code);
    ProductList(dm).reload(out.select);
    out.browseToolbarEnabled = true;
    out.filteredMode = true;
    return out;
}

}  // namespace

QString StartsWithPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() * 2 + 1);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

// --- the search ------------------------------------------------------------

QString BarCodeNotFoundMessage(const QString& code)
{
    return QStringLiteral("Código ") + code + QStringLiteral(" não encontrado no Cad. de Produtos.");
}

SearchOutcome SearchProducts(TDM& dm, const QString& typedEntry, Messages& messages)
{
    if (typedEntry.isEmpty()) {
        SearchOutcome out;
        out.kind = SearchKind::EmptyEntry;
        out.caption = kSearchCaption;
        out.message = kEmptySearchMessage;
        out.searchPanelOpen = true;
        messages.warning(out.caption, out.message);
        return out;
    }
    if (startsWithDigit(typedEntry))
        return searchByBarCode(dm, typedEntry, messages);
    return searchByDescription(dm, typedEntry);
}

ProductSelect TakeNearestDescription(TDM& dm)
{
    ClientDataset& names = *dm.CompNome;
    const ProductSelect select = ProductSelects::oneDescription(UpperAZ(CurrentText(names, kDescription)));
    ProductList(dm).reload(select);
    names.close();
    return select;
}

void LeaveNearestDescriptions(TDM& dm)
{
    dm.CompNome->close();
}

RememberedProduct ShowAllProducts(TDM& dm)
{
    ProductList list(dm);
    list.refreshQuietly();
    const RememberedProduct remembered = list.current();
    list.reload(ProductSelects::wholeList());
    list.positionOnDescription(remembered.name);
    return remembered;
}

}  // namespace products
