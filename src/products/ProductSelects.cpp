/*
 * Builds the selects the product list is reloaded with. Each one is the same cached prefix of
 * product columns from COMPONEN, followed by a condition, with any searched value left as a ?
 * placeholder and carried in params. Every condition except anyGroupByCode's limits the rows to
 * groups REV and REVI.
 */
#include "products/ProductSelects.h"

#include "data/Catalogue.h"

QString ProductSelectPrefix()
{
    // Built on the first call only. Every later call returns the same text.
    static const QString prefix = QStringLiteral("select ") + SelectColumnList(QStringLiteral("Componentes"))
                                  + QStringLiteral(" from COMPONEN where ");
    return prefix;
}

namespace ProductSelects {

namespace {
ProductSelect make(const QString& condition, const QVariantList& params = {})
{
    return {ProductSelectPrefix() + condition, params};
}
}  // namespace

ProductSelect wholeList()
{
    return make(QStringLiteral("(GRUPO = 'REV' or GRUPO = 'REVI') order by COMPONENTE"));
}

ProductSelect oneDescription(const QString& upperName)
{
    return make(QStringLiteral("(GRUPO = 'REV' or GRUPO = 'REVI') and UPPER(COMPONENTE) = ?"), {upperName});
}

ProductSelect oneBarCode(const QString& code)
{
    return make(QStringLiteral("(GRUPO = 'REV' or GRUPO = 'REVI') and DCB = ?"), {code});
}

ProductSelect oneCodeFromTable(const QString& code)
{
    // The code is compared with UPPER(CODIGO) as given, so case is ignored only when the caller
    // passes an upper-cased code.
    return make(QStringLiteral("(GRUPO = 'REV' or GRUPO = 'REVI') and UPPER(CODIGO) = ?"), {code});
}

ProductSelect oneCodeOrdered(const QString& code)
{
    return make(QStringLiteral("(GRUPO = 'REV' or GRUPO = 'REVI') AND CODIGO = ? order by COMPONENTE"), {code});
}

ProductSelect emptyList()
{
    // This matches only rows whose CODIGO is NULL.
    return make(QStringLiteral("(GRUPO = 'REV' or GRUPO = 'REVI') AND CODIGO IS NULL"));
}

ProductSelect anyGroupByCode(const QString& code)
{
    return make(QStringLiteral("CODIGO = ?"), {code});
}

}  // namespace ProductSelects
