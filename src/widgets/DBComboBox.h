#pragma once
// A combo box bound to a field, over a fixed list of items. Choosing an item
// writes it to the field at once; an editable combo also writes its typed
// text when it is left and when the row is posted.
#include "widgets/FieldControl.h"

#include <QComboBox>

class DBComboBox : public QComboBox, public widgets::FieldEntry {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    ~DBComboBox() override;

    // Replaces the items; the field's value is shown again among them.
    void setItems(const QStringList& items);
    // QComboBox::setEditable is not virtual: call this one on a DBComboBox.
    void setEditable(bool editable);
    // Typing limit of an editable combo; the field's width unless set.
    void setMaxLength(int length);

signals:
    void entered();
    void exited();  // after typed text reached the field
    void changed(); // the user chose an item

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    void refreshFromField() override;
    QString typedText() const override { return currentText(); }
    QString typedForm(const FieldDef& def, const QVariant& value) const override;
    bool takesTyping() const override { return isEditable(); }
    void selectForFixing() override;
    void emitExited() override { emit exited(); }

private:
    void onActivated(int index);
    void applyMaxLength();

    int m_explicitMaxLength = -1;
};
