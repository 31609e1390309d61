#pragma once
// The product list `Componentes` as the product screen uses it: reloading it
// with a select, remembering the current product before a reload, and
// positioning on a description afterwards. The after-scroll of the list runs
// for each product that becomes current.
#include <QString>

class ClientDataset;
class TDM;
struct ProductScreenState;
struct ProductSelect;

class ProductList {
public:
    ProductList(TDM& dm, ProductScreenState& state);

    ClientDataset& dataset() const { return *m_products; }

    // Close, set the select, open.
    void reload(const ProductSelect& select);
    // Takes the code and description of the current product into
    // RememberedProductCode and RememberedProductName; both are emptied when
    // the list is closed or holds no row.
    void rememberCurrent();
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
    ProductScreenState& m_state;
};
