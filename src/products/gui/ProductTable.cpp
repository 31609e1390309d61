#include "products/gui/ProductTable.h"

#include "data/ClientDataset.h"
#include "data/FbText.h"

DescriptionFinder::DescriptionFinder(ClientDataset* dataset, const QString& field, QObject* parent)
    : QObject(parent), m_ds(dataset), m_field(field)
{
    if (!dataset)
        return;
    // Whatever replaces, adds or drops rows makes the order unknown again;
    // a changed value is checked against its neighbours only.
    connect(dataset, &ClientDataset::rowsReset, this, &DescriptionFinder::forget);
    connect(dataset, &ClientDataset::rowInserted, this, &DescriptionFinder::forget);
    connect(dataset, &ClientDataset::rowRemoved, this, &DescriptionFinder::forget);
    connect(dataset, &ClientDataset::fieldChanged, this, &DescriptionFinder::rowChanged);
    connect(dataset, &ClientDataset::stateChanged, this, [this] { rowChanged(-1); });
}

void DescriptionFinder::forget() { m_order = Order::Unknown; }

int DescriptionFinder::column() const
{
    return m_ds && m_ds->isActive() ? m_ds->fieldIndex(m_field) : -1;
}

QString DescriptionFinder::textAt(int recNo, int col) const
{
    return m_ds->valueAt(recNo, col).toString();
}

bool DescriptionFinder::isNullAt(int recNo, int col) const
{
    const QVariant v = m_ds->valueAt(recNo, col);
    return !v.isValid() || v.isNull();
}

int DescriptionFinder::compareRows(int a, int b, int col) const
{
    const bool nullA = isNullAt(a, col), nullB = isNullAt(b, col);
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    return fbtext::compare(textAt(a, col), textAt(b, col));
}

int DescriptionFinder::compareRowWith(int recNo, int col, const QString& text) const
{
    if (isNullAt(recNo, col))
        return -1;  // NULL sorts before every text
    return fbtext::compare(textAt(recNo, col), text);
}

void DescriptionFinder::rowChanged(int changedColumn)
{
    if (m_order != Order::Ordered || !m_ds || !m_ds->isActive())
        return;
    const int col = column();
    if (col < 0 || (changedColumn >= 0 && changedColumn != col))
        return;
    // Only the current row can have changed: it must still sit between its
    // neighbours.
    const int rec = m_ds->recNo();
    const int n = m_ds->recordCount();
    if (rec < 1 || rec > n)
        return;
    if ((rec > 1 && compareRows(rec - 1, rec, col) > 0) || (rec < n && compareRows(rec, rec + 1, col) > 0))
        m_order = Order::Unordered;
}

bool DescriptionFinder::listIsOrdered()
{
    if (m_order != Order::Unknown)
        return m_order == Order::Ordered;
    const int col = column();
    if (col < 0)
        return false;
    const int n = m_ds->recordCount();
    m_order = Order::Ordered;
    for (int i = 2; i <= n; ++i) {
        if (compareRows(i - 1, i, col) > 0) {
            m_order = Order::Unordered;
            break;
        }
    }
    return m_order == Order::Ordered;
}

int DescriptionFinder::find(const QString& text)
{
    const int col = column();
    if (col < 0)
        return 0;
    const int n = m_ds->recordCount();
    if (!listIsOrdered()) {
        for (int i = 1; i <= n; ++i)
            if (!isNullAt(i, col) && textAt(i, col) == text)
                return i;
        return 0;
    }
    // First row that does not sort before the text.
    int lo = 1, hi = n + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareRowWith(mid, col, text) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The database counts texts that differ only in trailing blanks as equal,
    // so the exact one may be a few rows further on.
    for (int i = lo; i <= n && compareRowWith(i, col, text) == 0; ++i)
        if (textAt(i, col) == text)
            return i;
    return 0;
}
