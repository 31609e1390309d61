/*
 * Fills a combo box with the rows of a list dataset, showing the list field's display text with
 * the key field's value as item data, and binds the choice to a field that holds that key.
 * reloadList rebuilds the items when the list source, key field or list field is set, and when the
 * list dataset resets, inserts or removes rows, or returns to Browse or Inactive. It then calls
 * refreshFromField, which selects the item whose key matches the field. Choosing an item writes
 * its key to the field and emits changed(). m_refreshing is held while the items are rebuilt or
 * the selection is set, so onActivated ignores those changes.
 */
#include "widgets/DBLookupComboBox.h"

#include "base/Messages.h"
#include "data/Firebird.h"
#include "widgets/FieldLink.h"

#include <QFocusEvent>
#include <QKeyEvent>

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), FieldControl(this)
{
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::onActivated);
}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::setListSource(DataSource* ds)
{
    m_listSource = ds;
    connectList();
    reloadList();
}

void DBLookupComboBox::setKeyField(const QString& field)
{
    m_keyField = field;
    reloadList();
}

void DBLookupComboBox::setListField(const QString& field)
{
    m_listField = field;
    reloadList();
}

void DBLookupComboBox::connectList()
{
    ClientDataset* ds = m_listSource ? m_listSource->dataset() : nullptr;
    if (!widgets::follow(m_listConnected, ds, this))
        return;
    connect(ds, &ClientDataset::rowsReset, this, &DBLookupComboBox::reloadList);
    connect(ds, &ClientDataset::rowInserted, this, &DBLookupComboBox::reloadList);
    connect(ds, &ClientDataset::rowRemoved, this, &DBLookupComboBox::reloadList);
    // Field changes made while the list dataset is editing do not reload the items; the
    // stateChanged connection reloads once the dataset is back in Browse.
    connect(ds, &ClientDataset::fieldChanged, this, [this] {
        ClientDataset* d = m_listConnected;
        if (d && d->state() == ClientDataset::Browse)
            reloadList();
    });
    connect(ds, &ClientDataset::stateChanged, this, [this] {
        ClientDataset* d = m_listConnected;
        if (d && (d->state() == ClientDataset::Browse || d->state() == ClientDataset::Inactive))
            reloadList();
    });
}

void DBLookupComboBox::reloadList()
{
    m_refreshing = true;
    clear();
    ClientDataset* ds = m_listConnected;
    // With no dataset, an inactive one, or an empty key or list field name, the combo is left
    // empty.
    if (ds && ds->isActive() && !m_keyField.isEmpty() && !m_listField.isEmpty()) {
        const int keyCol = ds->fieldIndex(m_keyField);
        const int listCol = ds->fieldIndex(m_listField);
        // An unknown field name (index -1) also leaves the combo empty.
        if (keyCol >= 0 && listCol >= 0) {
            // Read row by row without moving the list's cursor: its
            // after-scroll handlers have no business running here.
            const int n = ds->recordCount();
            // The dataset's rows are numbered from 1 to recordCount.
            for (int rec = 1; rec <= n; ++rec)
                addItem(ds->displayTextAt(rec, listCol), ds->valueAt(rec, keyCol));
        }
    }
    m_refreshing = false;
    refreshFromField();
}

void DBLookupComboBox::refreshFromField()
{
    m_refreshing = true;
    int index = -1;
    // Both the field's value and each item's data go through widgets::keyText. A key that
    // onActivated wrote as text into a text field therefore still finds its item.
    const QString key = widgets::keyText(m_link->value());
    if (!key.isEmpty()) {
        for (int i = 0; i < count(); ++i) {
            if (widgets::keyText(itemData(i)) == key) {
                index = i;
                break;
            }
        }
    }
    // With an empty key or no matching item, index stays -1 and nothing is selected.
    setCurrentIndex(index);
    m_refreshing = false;
}

QVariant DBLookupComboBox::keyValue() const
{
    // With no item selected this returns an invalid QVariant.
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void DBLookupComboBox::onActivated(int index)
{
    if (m_refreshing || !m_link->isBound())
        return;
    try {
        if (!m_link->beginEdit()) {
            widgets::refuseKey();
            refreshFromField();
            return;
        }
        const FieldDef* def = m_link->fieldDef();
        // Index -1 writes an invalid QVariant as the key.
        QVariant key = index >= 0 ? itemData(index) : QVariant();
        // A text field holds the key as text (an integer code in TIPORECEITA).
        if (def && def->type == FieldType::Text && key.isValid())
            key = widgets::keyText(key);
        m_link->write(key);
    } catch (const DatasetError& e) {
        Messages::current().error(e.message());
        refreshFromField();
        return;
    } catch (const fb::Error& e) {
        Messages::current().error(e.message());
        refreshFromField();
        return;
    }
    emit changed();
}

void DBLookupComboBox::focusInEvent(QFocusEvent* e)
{
    const bool entering = !m_inside;
    m_inside = true;
    QComboBox::focusInEvent(e);
    if (entering)
        emit entered();
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // A focus loss whose reason widgets::isWindowFocusReason accepts keeps m_inside set. The
    // return of focus then emits no second entered(), and no exited() is emitted in between.
    if (widgets::isWindowFocusReason(e->reason()) || !m_inside)
        return;
    m_inside = false;
    emit exited();
}

