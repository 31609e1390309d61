#pragma once
// A line edit bound to one field of a working copy's current row.
//
// Unfocused it shows the field's display text (display format, the locale's
// separators); entered, the plain editable text. The first change the user
// makes puts the row into edit state; the text reaches the field when the
// control is left (before exited() is emitted) and when the row is posted.
#include "widgets/FieldControl.h"

#include <QLineEdit>

class DBEdit : public QLineEdit, public widgets::FieldEntry {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    // The field's width limits the text unless a length is set here.
    void setMaxLength(int length);

signals:
    void entered();
    void exited();  // after the text reached the field

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

    void refreshFromField() override;
    QString typedText() const override { return text(); }
    QString typedForm(const FieldDef& def, const QVariant& value) const override;
    void selectForFixing() override { selectAll(); }
    void emitExited() override { emit exited(); }

private:
    void applyMaxLength();

    int m_explicitMaxLength = -1;
};
