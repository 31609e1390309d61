#pragma once
// A combo box that lists one field of a list dataset and stores the chosen
// row's key field in the bound field; it shows the entry whose key equals the
// bound field's value. Choice only: nothing can be typed into it.
#include "widgets/FieldControl.h"

#include <QComboBox>
#include <QPointer>

class DBLookupComboBox : public QComboBox, public widgets::FieldControl {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void setListSource(DataSource* ds);
    DataSource* listSource() const { return m_listSource; }
    void setKeyField(const QString& field);
    QString keyField() const { return m_keyField; }
    void setListField(const QString& field);
    QString listField() const { return m_listField; }

    // The key of the entry shown (invalid when none).
    QVariant keyValue() const;

    // Reads the entries from the list dataset again (done by itself when the
    // list dataset opens, closes or changes rows).
    void reloadList();

signals:
    void entered();
    void exited();
    void changed();  // the user chose an entry (already written)

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    void refreshFromField() override;

private:
    void onActivated(int index);
    void connectList();

    QPointer<DataSource> m_listSource;
    QPointer<ClientDataset> m_listConnected;
    QString m_keyField, m_listField;
    bool m_refreshing = false;
    bool m_inside = false;
};
