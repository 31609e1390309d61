#pragma once
// The product list `Componentes` as the product screen uses it: reloading it
// with a select, the product current before a reload, and positioning on a
// description afterwards. The after-scroll of the list runs for each product
// that becomes current.
#include <QString>

class ClientDataset;
class TDM;
struct ProductSelect;

// Code and description of a product as the list showed it; both empty when
// the list was closed or held no row.
struct RememberedProduct {
    QString code;
    QString name;
};

class ProductList {
public:
    explicit ProductList(TDM& dm);

    ClientDataset& dataset() const { return *m_products; }

    // Close, set the select, open.
    void reload(const ProductSelect& select);
    // The current product's code and description.
    RememberedProduct current() const;
    // Moves to the first product, in list order, whose description does not
    // sort before name (the last one when every description does; the first
    // one for an empty name). Nothing happens on a closed list.
    void positionOnDescription(const QString& name);
    // Runs the select again where it can: a closed list, pending changes or an
    // unreachable database leave the list as it is (the operation that asked
    // goes on with it).
    void refreshQuietly();

private:
    ClientDataset* m_products;
};
