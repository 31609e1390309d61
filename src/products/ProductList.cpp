#include "products/ProductList.h"

#include "data/DM.h"
#include "products/ProductSelects.h"

namespace {
const QString kDescription = QStringLiteral("COMPONENTE");
const QString kCode = QStringLiteral("CODIGO");
}  // namespace

ProductList::ProductList(TDM& dm) : m_products(dm.Componentes) {}

void ProductList::reload(const ProductSelect& select)
{
    // Bound controls would redraw at the close, at the open and again at the
    // stock-total post of the after-scroll; held back, they read the list
    // once, when it is ready. The list's own events still run.
    struct ControlsHeld {
        ClientDataset& ds;
        explicit ControlsHeld(ClientDataset& d) : ds(d) { ds.disableControls(); }
        ~ControlsHeld() { ds.enableControls(); }
    } held{*m_products};
    m_products->close();
    m_products->setCommandText(select.sql, select.params);
    m_products->open();
}

RememberedProduct ProductList::current() const
{
    return {CurrentText(*m_products, kCode), CurrentText(*m_products, kDescription)};
}

void ProductList::positionOnDescription(const QString& name)
{
    if (m_products->isActive())
        m_products->findNearest(kDescription, name);
}

void ProductList::refreshQuietly()
{
    if (!m_products->isActive())
        return;
    try {
        m_products->refresh();
    } catch (const NorvideError&) {
        // Pending changes (they stay, and so does the list) or an
        // unreachable database.
    }
}
