#pragma once
// A combo box that lists one field of a list dataset and stores the chosen
// row's key field in the bound field; it shows the entry whose key equals the
// bound field's value. Choice only: nothing can be typed into it.
#include "data/ClientDataset.h"

#include <QComboBox>
#include <QPointer>
#include <functional>

namespace widgets { class FieldLink; }

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    ClientDataset* dataset() const;

    void setListSource(DataSource* ds);
    DataSource* listSource() const { return m_listSource; }
    void setKeyField(const QString& field);
    QString keyField() const { return m_keyField; }
    void setListField(const QString& field);
    QString listField() const { return m_listField; }

    // The key of the entry shown (invalid when none).
    QVariant keyValue() const;

    void setFieldColour(int bgrColour);
    int fieldColour() const { return m_colour; }

    // Reads the entries from the list dataset again (done by itself when the
    // list dataset opens, closes or changes rows).
    void reloadList();

    // Called first for every key press; return true when consumed.
    std::function<bool(QKeyEvent*)> keyPressHook;

signals:
    void entered();
    void exited();
    void changed();  // the user chose an entry (already written)

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refreshFromField();
    void onActivated(int index);
    void connectList();

    widgets::FieldLink* m_link;
    QPointer<DataSource> m_listSource;
    QPointer<ClientDataset> m_listConnected;
    QString m_keyField, m_listField;
    int m_colour = 16777215;
    bool m_refreshing = false;
    bool m_inside = false;
};
