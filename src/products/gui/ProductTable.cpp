#include "products/gui/ProductTable.h"

#include "data/ClientDataset.h"
#include "base/Win1252.h"

DescriptionFinder::DescriptionFinder(ClientDataset* dataset, const QString& field, QObject* parent)
    : QObject(parent), m_ds(dataset), m_field(field)
{
}

int DescriptionFinder::column() const
{
    return m_ds && m_ds->isActive() ? m_ds->fieldIndex(m_field) : -1;
}

bool DescriptionFinder::listIsOrdered() const
{
    return column() >= 0 && m_ds->isOrderedOn(m_field);
}

int DescriptionFinder::find(const QString& text)
{
    const int col = column();
    if (col < 0)
        return 0;
    const int n = m_ds->recordCount();
    auto textAt = [&](int recNo) { return m_ds->valueAt(recNo, col); };
    // An empty text has no nearest row to start from (it reads as NULL).
    if (text.isEmpty() || !m_ds->isOrderedOn(m_field)) {
        for (int i = 1; i <= n; ++i)
            if (textAt(i).isValid() && textAt(i).toString() == text)
                return i;
        return 0;
    }
    // The database counts texts that differ only in trailing blanks as equal,
    // so the exact one may be a few rows after the nearest.
    for (int i = m_ds->nearestRecNo(m_field, text); i >= 1 && i <= n; ++i) {
        const QVariant v = textAt(i);
        if (!v.isValid() || win1252::compare(v.toString(), text) != 0)
            break;
        if (v.toString() == text)
            return i;
    }
    return 0;
}
