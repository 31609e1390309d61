#include "products/ProductList.h"

#include "data/DM.h"
#include "products/ProductScreenState.h"
#include "products/ProductSelects.h"

namespace {
const QString kDescription = QStringLiteral("COMPONENTE");
const QString kCode = QStringLiteral("CODIGO");
}  // namespace

ProductList::ProductList(TDM& dm, ProductScreenState& state) : m_products(dm.Componentes), m_state(state) {}

void ProductList::reload(const ProductSelect& select)
{
    m_products->close();
    m_products->setCommandText(select.sql, select.params);
    m_products->open();
}

void ProductList::rememberCurrent()
{
    m_state.RememberedProductCode = CurrentText(*m_products, kCode);
    m_state.RememberedProductName = CurrentText(*m_products, kDescription);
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
    } catch (const DatasetError&) {
        // Pending changes: they stay, and so does the list.
    } catch (const fb::Error&) {
        // An unreachable database.
    }
}
