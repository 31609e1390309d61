#pragma once
// A combo box bound to a field, over a fixed list of items. Choosing an item
// writes it to the field at once; an editable combo also writes its typed
// text when it is left and when the row is posted.
#include "data/ClientDataset.h"

#include <QComboBox>
#include <functional>

namespace widgets { class FieldLink; }

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    ~DBComboBox() override;

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    ClientDataset* dataset() const;

    // Replaces the items; the field's value is shown again among them.
    void setItems(const QStringList& items);
    // QComboBox::setEditable is not virtual: call this one on a DBComboBox.
    void setEditable(bool editable);
    // Typing limit of an editable combo; the field's width unless set.
    void setMaxLength(int length);

    void setFieldColour(int bgrColour);
    int fieldColour() const { return m_colour; }

    // Writes typed text now (editable combos). False when it is not valid
    // for the field (the user has been told).
    bool updateRecord();
    void reset();
    bool isDirty() const { return m_dirty; }

    // Called first for every key press; return true when consumed.
    std::function<bool(QKeyEvent*)> keyPressHook;

signals:
    void entered();
    void exited();  // after typed text reached the field
    void changed(); // the user chose an item

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refreshFromField();
    bool commit(QString* error);
    void leave();
    void onActivated(int index);
    void applyMaxLength();

    widgets::FieldLink* m_link;
    int m_colour = 16777215;
    int m_explicitMaxLength = -1;
    bool m_dirty = false;
    bool m_inside = false;
    bool m_refocusPending = false;
    bool m_refreshing = false;
};
