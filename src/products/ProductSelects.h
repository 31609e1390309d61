#pragma once
// The selects the product list is reloaded with. Every one is the product
// column list of the suite's default select plus a condition; values are
// bound parameters.
#include <QString>
#include <QVariantList>

struct ProductSelect {
    QString sql;
    QVariantList params;
};

// "select <63 columns> from COMPONEN where "
QString ProductSelectPrefix();

namespace ProductSelects {
// Every resale product, in description order (Mostrar Todos, Tabela, Desfazer).
ProductSelect wholeList();
// The products whose upper-cased description is NAME (search by description).
ProductSelect oneDescription(const QString& upperName);
// The products with this bar code.
ProductSelect oneBarCode(const QString& code);
// The product with this internal code, upper-cased on the database side
// (closing the product table).
ProductSelect oneCodeFromTable(const QString& code);
// The product with this internal code, in description order (Desfazer).
ProductSelect oneCodeOrdered(const QString& code);
// No row at all (Novo, save).
ProductSelect emptyList();
// Any product of COMPONEN with this code, whatever its group (command line).
ProductSelect anyGroupByCode(const QString& code);
}  // namespace ProductSelects
